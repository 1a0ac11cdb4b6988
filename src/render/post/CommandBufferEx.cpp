/*
 * Records full-screen draws in a fixed order: bind the source as a global texture, set the
 * destination, clear it if asked, then draw through DrawTriangle. The command-buffer overloads
 * differ in whether a plain material or a PropertySheet supplies the pass, and in how the
 * destination is loaded; one overload takes no command buffer and draws at once. BuiltinBlit and
 * CopyTexture use the engine's own commands instead of the triangle. The triangle, copy material
 * and copy sheet are static, made on first use and shared by all callers.
 */
#include "render/post/CommandBufferEx.h"

#include "base/Error.h"
#include "core/Memory.h"
#include "graphics/CommandContext.h"
#include "graphics/Graphics.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

using Engine::RenderBufferLoadAction;
using Engine::RenderBufferStoreAction;

Engine::Ref<Engine::Mesh> s_fullscreenTriangle;
Engine::Ref<Engine::Material> s_copyMaterial;
Engine::Ref<PropertySheet> s_CopySheet;

// Hands value back unchanged, or throws an ArgumentError naming the argument. The public methods
// run it first, so a null they check for leaves the command buffer as it was.
template <class T>
T* Need(T* value, const char* what) {
    if (!value) throw Engine::ArgumentError(std::string("CommandBufferEx: ") + what + " is null");
    return value;
}

// Acts on whichever target is current when the buffer runs, so it must be recorded after the
// destination is set. Depth is cleared along with the colour, which becomes transparent black.
void ClearAll(Engine::CommandBuffer* cmd) {
    cmd->ClearRenderTarget(true, true, Engine::Color(0, 0, 0, 0));
}

}  // namespace

Engine::Mesh* CommandBufferEx::fullscreenTriangle() {
    // The engine's own triangle, which its blits draw too.
    if (!s_fullscreenTriangle) s_fullscreenTriangle = qv::FullscreenTriangle();
    return s_fullscreenTriangle.Get();
}

// The pointer is borrowed from the static reference. Clear destroys the material, so ask again
// after it rather than keep the pointer.
Engine::Material* CommandBufferEx::copyMaterial() {
    if (!s_copyMaterial) s_copyMaterial = ShaderManager::CreateMaterial("Hidden/QV/BlitCopy");
    return s_copyMaterial.Get();
}

PropertySheet* CommandBufferEx::copySheet() {
    // If copyMaterial throws, the sheet stays unset and the next call tries again.
    if (!s_CopySheet) s_CopySheet = new PropertySheet(copyMaterial());
    return s_CopySheet.Get();
}

// Both go together, since a sheet kept longer would still be built on the destroyed material. The
// sheet may never have been made, as plain copies use the material alone, hence the check.
void CommandBufferEx::Clear() {
    Memory::DestroyNull(s_copyMaterial);
    if (s_CopySheet) s_CopySheet->Release();
    s_CopySheet = nullptr;
}

void CommandBufferEx::SetRenderTargetWithLoadStoreAction(Engine::CommandBuffer* cmd,
                                                         const Engine::RenderTargetIdentifier& rt,
                                                         RenderBufferLoadAction loadAction,
                                                         RenderBufferStoreAction storeAction) {
    Need(cmd, "cmd");
    cmd->SetRenderTarget(rt, loadAction, storeAction);
}

void CommandBufferEx::SetRenderTargetWithLoadStoreAction(
    Engine::CommandBuffer* cmd, const Engine::RenderTargetIdentifier& color,
    RenderBufferLoadAction colorLoadAction, RenderBufferStoreAction colorStoreAction,
    const Engine::RenderTargetIdentifier& depth,
    [[maybe_unused]] RenderBufferLoadAction depthLoadAction,
    [[maybe_unused]] RenderBufferStoreAction depthStoreAction) {
    Need(cmd, "cmd");
    // The depth travels with the colour target here; the actions never change what is seen.
    cmd->SetRenderTarget(color, colorLoadAction, colorStoreAction);
    (void)depth;
}

void CommandBufferEx::DrawTriangle(Engine::CommandBuffer* cmd, Engine::Material* material, int pass,
                                   Engine::MaterialPropertyBlock* block) {
    Need(cmd, "cmd");
    cmd->DrawMesh(fullscreenTriangle(), Engine::Matrix4x4(), material, 0, pass, block);
    // This is a recorded command too: it takes effect after the draw when the buffer runs, not
    // during this call.
    cmd->SetGlobalTexture(ShaderIDs::MainTex, Engine::RenderTargetIdentifier());
}

void CommandBufferEx::BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                             const Engine::RenderTargetIdentifier& source,
                                             const Engine::RenderTargetIdentifier& destination,
                                             bool clear) {
    BlitFullscreenTriangle(cmd, source, destination, copyMaterial(), clear);
}

void CommandBufferEx::BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                             const Engine::RenderTargetIdentifier& source,
                                             const Engine::RenderTargetIdentifier& destination,
                                             Engine::Material* material, bool clear) {
    Need(cmd, "cmd");
    cmd->SetGlobalTexture(ShaderIDs::MainTex, source);
    // DontCare gives up the old contents, which holds only while the pass overwrites each pixel. A
    // material that blends with what is already there needs clear set, or the PropertySheet
    // overload with a Load action.
    SetRenderTargetWithLoadStoreAction(cmd, destination, RenderBufferLoadAction::DontCare,
                                       RenderBufferStoreAction::Store);
    if (clear) ClearAll(cmd);
    DrawTriangle(cmd, material, 0, nullptr);
}

void CommandBufferEx::BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                             const Engine::RenderTargetIdentifier& source,
                                             const Engine::RenderTargetIdentifier& destination,
                                             PropertySheet* propertySheet, int pass,
                                             RenderBufferLoadAction loadAction) {
    Need(cmd, "cmd");
    Need(propertySheet, "propertySheet");
    cmd->SetGlobalTexture(ShaderIDs::MainTex, source);
    // Clear is split into two commands: the target is set with DontCare, then ClearAll records an
    // explicit clear. Load, by contrast, is passed on unchanged and keeps the old contents for the
    // pass to blend with.
    bool clear = loadAction == RenderBufferLoadAction::Clear;
    SetRenderTargetWithLoadStoreAction(cmd, destination,
                                       clear ? RenderBufferLoadAction::DontCare : loadAction,
                                       RenderBufferStoreAction::Store);
    if (clear) ClearAll(cmd);
    DrawTriangle(cmd, propertySheet->material(), pass, propertySheet->properties());
}

void CommandBufferEx::BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                             const Engine::RenderTargetIdentifier& source,
                                             const Engine::RenderTargetIdentifier& destination,
                                             PropertySheet* propertySheet, int pass, bool clear) {
    Need(cmd, "cmd");
    Need(propertySheet, "propertySheet");
    // False becomes DontCare, not Load, so it does not keep the old contents; to keep them, call
    // the load-action overload directly.
    BlitFullscreenTriangle(
        cmd, source, destination, propertySheet, pass,
        clear ? RenderBufferLoadAction::Clear : RenderBufferLoadAction::DontCare);
}

// The colour contents are not loaded, whatever clear says; the flag decides whether ClearAll runs
// before the draw.
void CommandBufferEx::BlitFullscreenTriangle(Engine::CommandBuffer* cmd,
                                             const Engine::RenderTargetIdentifier& source,
                                             const Engine::RenderTargetIdentifier& destination,
                                             const Engine::RenderTargetIdentifier& depth,
                                             PropertySheet* propertySheet, int pass, bool clear) {
    Need(cmd, "cmd");
    Need(propertySheet, "propertySheet");
    cmd->SetGlobalTexture(ShaderIDs::MainTex, source);
    SetRenderTargetWithLoadStoreAction(
        cmd, destination, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store, depth,
        clear ? RenderBufferLoadAction::DontCare : RenderBufferLoadAction::Load,
        RenderBufferStoreAction::Store);
    if (clear) ClearAll(cmd);
    DrawTriangle(cmd, propertySheet->material(), pass, propertySheet->properties());
}

void CommandBufferEx::BlitFullscreenTriangle(Engine::Texture* source,
                                             Engine::RenderTexture* destination,
                                             Engine::Material* material, int pass) {
    Need(material, "material");
    // Blitting changes the active render texture; the reference holds on to the earlier one until
    // it is put back below.
    Engine::Ref<Engine::RenderTexture> active = Engine::RenderTexture::active();
    // Nothing here takes the source off the material again, so a later call with the same material
    // and a null source draws it once more.
    if (source) material->SetTexture(ShaderIDs::MainTex, source);
    Engine::Graphics::Blit(source ? source : material->GetTexture("_MainTex"), destination,
                           material, pass);
    Engine::RenderTexture::active(active.Get());
}

void CommandBufferEx::BuiltinBlit(Engine::CommandBuffer* cmd,
                                  const Engine::RenderTargetIdentifier& source,
                                  const Engine::RenderTargetIdentifier& dest) {
    Need(cmd, "cmd");
    // The target is set first so that the load and store actions are the ones given here; Blit
    // then draws into CurrentActive instead of choosing a target itself.
    cmd->SetRenderTarget(dest, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cmd->Blit(source, Engine::BuiltinRenderTextureType::CurrentActive);
}

void CommandBufferEx::BuiltinBlit(Engine::CommandBuffer* cmd,
                                  const Engine::RenderTargetIdentifier& source,
                                  const Engine::RenderTargetIdentifier& dest, Engine::Material* mat,
                                  int pass) {
    Need(cmd, "cmd");
    cmd->SetRenderTarget(dest, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cmd->Blit(source, Engine::BuiltinRenderTextureType::CurrentActive, mat, pass);
}

// A texture copy runs no shader and does not scale, so unlike the blits it suits a source and
// destination of matching size and format.
void CommandBufferEx::CopyTexture(Engine::CommandBuffer* cmd,
                                  const Engine::RenderTargetIdentifier& source,
                                  const Engine::RenderTargetIdentifier& destination) {
    Need(cmd, "cmd");
    // The device copies textures of every kind, so the copy-material fallback is never needed.
    cmd->CopyTexture(source, destination);
}

}  // namespace QVGame
