#pragma once
// What the outline components share: the see-through line material, the box outline, and the
// step after each camera's render in which they draw.
#include <functional>

#include "base/Annotate.h"
#include "base/Maths.h"
#include "graphics/Material.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT DebugLines {
public:
    // "Hidden/Internal-Colored" blending by source alpha, both faces, no depth writes; made
    // once, none when the shader is missing.
    static Engine::Material* SharedMaterial();
    // The same settings over the given line shader (made again when the shader changes).
    static Engine::Material* SharedMaterial(Engine::Shader* shader);
    static void Box(const Engine::Matrix4x4& model, const Engine::Vector3& center,
                    const Engine::Vector3& size, const Engine::Color& color, bool batchEach);
    // Runs `draw` after every camera's render while the returned id is registered.
    static int AfterEachRender(std::function<void()> draw);
    static void Remove(int id);
};

}  // namespace QVGame
