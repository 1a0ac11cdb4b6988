#pragma once
// The state a command buffer runs in: the camera's view and target, and the target the
// commands have set since. A null texture is the screen.
#include "graphics/Draw.h"
#include "graphics/RenderTargetIdentifier.h"

namespace Engine {
class RenderTexture;
class Mesh;
class Material;
}  // namespace Engine

namespace qv {

struct CommandContext {
    View view;
    Engine::RenderTexture* cameraTarget = nullptr;
    int x = 0, y = 0, width = 1, height = 1;  // the camera's viewport in pixels
    Engine::RenderTexture* current = nullptr;
    bool currentIsCamera = true;

    // Binds the camera's own target and viewport.
    void BindCamera();
    // Binds a texture's whole area (null: the screen's).
    void Bind(Engine::RenderTexture* target);
    void Rebind();
};

// The triangle that covers the viewport once: (-1, -1), (-1, 3), (3, -1).
Engine::Mesh* FullscreenTriangle();
// "Hidden/QV/BlitCopy", made once.
Engine::Material* CopyMaterial();
// Draws the source through the material into whatever is bound.
void BlitBound(const View& view, Engine::Texture* source, Engine::Material* material, int pass);

}  // namespace qv
