#pragma once
// Model and effect operations for Lua. A missing node makes each of them do nothing (or answer
// none), except CutEffect, which needs its effect.
#include <optional>
#include <vector>

#include "base/Maths.h"
#include "scene/Node.h"

namespace QVGame {

class ModelUtilEx {
public:
    // Whether the skinned meshes on active nodes at and below go keep bending while no camera
    // sees them.
    static void SetOffScreenUpdate(Engine::Node* go, bool val);
    // Seeks an effect to time (seconds) and lets it go on at speed. Nothing at time <= 0 with
    // speed 1; none raises an argument error.
    static void CutEffect(Engine::Node* effect, float time, float speed);
    // Sets the box collider on go itself (local units); one is added as a trigger when there is
    // none, an existing one keeps its trigger setting.
    static void ChangeColliderBox(Engine::Node* go, const Engine::Vector3& center,
                                  const Engine::Vector3& size);
    // The world box around go's own box collider as {centre, size}; none without one.
    static std::optional<std::vector<Engine::Vector3>> GetColliderBox(Engine::Node* go);
};

}  // namespace QVGame
