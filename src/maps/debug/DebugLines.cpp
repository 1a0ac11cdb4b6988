/*
 * Keeps a list of drawing steps that run after each camera's render, and supplies the line
 * material and box outline they use. The first AfterEachRender installs one pre-cull handler,
 * which attaches a shared post-render callback to each camera it is called for; that callback runs
 * the registered steps. Remove takes a step out by its id, while the handler stays installed.
 */
#include "maps/debug/DebugLines.h"

#include <map>

#include "graphics/Camera.h"
#include "graphics/Lines.h"
#include "graphics/Shader.h"

namespace QVGame {
namespace {

struct Registry {
    std::map<int, std::function<void()>> draws;
    // Ids start at 1, so a drawId_ still at 0 names no step and removing it does nothing.
    int next = 1;
    bool hooked = false;
    // Kept here so that the pre-cull handler can remove the very callback it added before.
    Engine::Callback<void(Engine::Camera*)> post;
};

Registry& R() {
    // Built at first use, so it does not depend on the order in which other static objects are set
    // up.
    static Registry r;
    return r;
}

}  // namespace

Engine::Material* DebugLines::SharedMaterial() {
    return SharedMaterial(Engine::Shader::Find("Hidden/Internal-Colored"));
}

// Holds a single material. A call with another shader replaces it and drops this reference to the
// old one, so callers should fetch the pointer for each draw and not store it.
Engine::Material* DebugLines::SharedMaterial(Engine::Shader* shader) {
    static Engine::Ref<Engine::Material> material;
    if (!shader) return nullptr;
    if (material && material->shader() == shader) return material.Get();
    material = Engine::Ref<Engine::Material>(new Engine::Material(shader));
    material->SetInt("_SrcBlend", 5);
    material->SetInt("_DstBlend", 10);
    material->SetInt("_Cull", 0);
    material->SetInt("_ZWrite", 0);
    return material.Get();
}

void DebugLines::Box(const Engine::Matrix4x4& model, const Engine::Vector3& center,
                     const Engine::Vector3& size, const Engine::Color& color, bool batchEach) {
    Engine::Vector3 p[8];
    // The bits of the index choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is
    // therefore at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = {center.x + ((i & 1) ? 0.5f : -0.5f) * size.x,
                center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                center.z + ((i & 4) ? 0.5f : -0.5f) * size.z};
    // The two corners of an edge differ in one bit: 1 and 5 differ by 4, so that edge runs along
    // z. Reordering the corners above would break this table.
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Paired with the pop below, so the model matrix does not leak into later drawing.
    Engine::Lines::PushMatrix();
    Engine::Lines::MultiplyMatrix(model);
    if (!batchEach) Engine::Lines::Begin();
    for (auto& e : edges) {
        if (batchEach) Engine::Lines::Begin();
        Engine::Lines::Color(color);
        Engine::Lines::Vertex(p[e[0]]);
        Engine::Lines::Vertex(p[e[1]]);
        if (batchEach) Engine::Lines::End();
    }
    if (!batchEach) Engine::Lines::End();
    Engine::Lines::PopMatrix();
}

int DebugLines::AfterEachRender(std::function<void()> draw) {
    auto& r = R();
    if (!r.hooked) {
        r.hooked = true;
        r.post = [](Engine::Camera*) {
            // Works on a copy because a step may add or remove steps as it runs. A step removed
            // during the loop still runs in this pass, and an added one waits for the next.
            auto draws = R().draws;
            for (auto& [id, d] : draws) d();
        };
        // Each camera gets the step once, however often it renders.
        Engine::Camera::AddPreCullHandler([](Engine::Camera* camera) {
            camera->onPostRender.Remove(R().post);
            camera->onPostRender.Add(R().post);
        });
    }
    r.draws[r.next] = std::move(draw);
    return r.next++;
}

void DebugLines::Remove(int id) {
    R().draws.erase(id);
}

}  // namespace QVGame
