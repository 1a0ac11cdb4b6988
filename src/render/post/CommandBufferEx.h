#pragma once
// Full-screen passes recorded into command buffers: one shared triangle that covers the
// viewport with no seam, a copy material made from "Hidden/QV/BlitCopy" on first use, and
// blits that bind the source as the global "_MainTex", set the destination with its load and
// store actions and draw the triangle. The binding of "_MainTex" is undone after each draw,
// so that materials drawn later sample their own textures. Clear drops the material and its
// sheet (the next use makes them again from the registry); the triangle lives for the process.
#include <vector>

#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/RenderTargetIdentifier.h"
#include "graphics/RenderTexture.h"
#include "render/post/PropertySheet.h"

namespace QVGame {

class CommandBufferEx {
public:
    QV_PROPERTY static Engine::Mesh* fullscreenTriangle();
    // Raises while "Hidden/QV/BlitCopy" is not registered, and caches nothing then.
    QV_PROPERTY static Engine::Material* copyMaterial();
    QV_PROPERTY static PropertySheet* copySheet();
    static void Clear();

    static void SetRenderTargetWithLoadStoreAction(Engine::CommandBuffer* cmd,
                                                   const Engine::RenderTargetIdentifier& rt,
                                                   Engine::RenderBufferLoadAction loadAction,
                                                   Engine::RenderBufferStoreAction storeAction);
    static void SetRenderTargetWithLoadStoreAction(
        Engine::CommandBuffer* cmd, const Engine::RenderTargetIdentifier& color,
        Engine::RenderBufferLoadAction colorLoadAction,
        Engine::RenderBufferStoreAction colorStoreAction,
        const Engine::RenderTargetIdentifier& depth, Engine::RenderBufferLoadAction depthLoadAction,
        Engine::RenderBufferStoreAction depthStoreAction);

    // With the copy material.
    static void BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                       const Engine::RenderTargetIdentifier& source,
                                       const Engine::RenderTargetIdentifier& destination,
                                       bool clear);
    static void BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                       const Engine::RenderTargetIdentifier& source,
                                       const Engine::RenderTargetIdentifier& destination,
                                       Engine::Material* material, bool clear);
    // Clear sets the destination without loading and clears it; other actions load as asked.
    static void BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                       const Engine::RenderTargetIdentifier& source,
                                       const Engine::RenderTargetIdentifier& destination,
                                       PropertySheet* propertySheet, int pass,
                                       Engine::RenderBufferLoadAction loadAction);
    static void BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                       const Engine::RenderTargetIdentifier& source,
                                       const Engine::RenderTargetIdentifier& destination,
                                       PropertySheet* propertySheet, int pass, bool clear);
    // Without clearing, the depth target's contents survive.
    static void BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                       const Engine::RenderTargetIdentifier& source,
                                       const Engine::RenderTargetIdentifier& destination,
                                       const Engine::RenderTargetIdentifier& depth,
                                       PropertySheet* propertySheet, int pass, bool clear);
    // Drawn now: the source (none: keep the material's) through a pass of the material into
    // the destination (none: the screen); the active render texture is restored.
    static void BlitFullscreenTriangle(Engine::Texture* source, Engine::RenderTexture* destination,
                                       Engine::Material* material, int pass);
    // The engine's own blit into dest.
    static void BuiltinBlit(Engine::CommandBuffer* cmd,
                            const Engine::RenderTargetIdentifier& source,
                            const Engine::RenderTargetIdentifier& dest);
    static void BuiltinBlit(Engine::CommandBuffer* cmd,
                            const Engine::RenderTargetIdentifier& source,
                            const Engine::RenderTargetIdentifier& dest, Engine::Material* mat,
                            int pass);
    static void CopyTexture(Engine::CommandBuffer* cmd,
                            const Engine::RenderTargetIdentifier& source,
                            const Engine::RenderTargetIdentifier& destination);

    // Records the triangle drawn with the material's pass and the block, then undoes the
    // global "_MainTex".
    QV_HIDDEN static void DrawTriangle(Engine::CommandBuffer* cmd, Engine::Material* material,
                                       int pass, Engine::MaterialPropertyBlock* block);
};

}  // namespace QVGame
