/*
 * Keeps the GPU's bound target in step with a command buffer's context and draws full-screen blits
 * into it. BindCamera and Bind record the choice, and Rebind applies it, so Rebind can also
 * restore the target after other GPU work.
 */
#include "graphics/CommandContext.h"

#include "graphics/Device.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/RenderTexture.h"

namespace qv {

void CommandContext::BindCamera() {
    current = cameraTarget;
    currentIsCamera = true;
    Rebind();
}

void CommandContext::Bind(Engine::RenderTexture* target) {
    current = target;
    currentIsCamera = false;
    Rebind();
}

// Also copies the target's size into view, which later draws and BlitBound read. Only the camera
// case uses the viewport offset; other targets are covered from 0, 0.
void CommandContext::Rebind() {
    auto& d = Device::Get();
    if (currentIsCamera) {
        uint32_t fb = cameraTarget ? cameraTarget->DrawTarget() : 0;
        d.SetTarget(fb, x, y, width, height);
        view.width = width;
        view.height = height;
        return;
    }
    uint32_t fb = current ? current->DrawTarget() : 0;
    int w = current ? current->width() : d.ScreenWidth();
    int h = current ? current->height() : d.ScreenHeight();
    d.SetTarget(fb, 0, 0, w, h);
    view.width = w;
    view.height = h;
}

Engine::Mesh* FullscreenTriangle() {
    static Engine::Mesh* m = [] {
        auto* mesh = new Engine::Mesh();
        mesh->AddRef();  // lives for the process
        mesh->name("Fullscreen Triangle");
        mesh->vertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
        mesh->triangles({0, 1, 2});
        return mesh;
    }();
    return m;
}

Engine::Material* CopyMaterial() {
    static Engine::Ref<Engine::Material> m;
    // A failed shader lookup isn't remembered, so the next call tries again.
    if (!m) {
        Engine::Shader* s = Engine::Shader::Find("Hidden/QV/BlitCopy");
        if (!s) return nullptr;
        m = Engine::Ref<Engine::Material>(new Engine::Material(s));
    }
    return m.Get();
}

void BlitBound(const View& view, Engine::Texture* source, Engine::Material* material, int pass) {
    static const int mainTex = PropertyId("_MainTex");
    if (!material) material = CopyMaterial();
    if (!material) return;
    PropertySet block;
    if (source) block.SetTexture(mainTex, source);
    // Only the size is taken from the caller's view; the camera's matrices must not move the
    // triangle.
    View identity;
    identity.width = view.width;
    identity.height = view.height;
    Instance inst = MakeInstance(Engine::Matrix4x4(), material, &block);
    DrawRequest r;
    r.mesh = FullscreenTriangle();
    r.material = material;
    r.pass = pass;
    r.block = &block;
    r.instances = &inst;
    r.fullscreen = true;
    Draw(identity, r);
}

}  // namespace qv
