#pragma once
// Model and effect operations for Lua. A missing node makes each of them do nothing (or answer
// none), except CutEffect, which needs its effect.
#include <optional>
#include <vector>

#include "base/Maths.h"
#include "graphics/Texture.h"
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
    // Sets texture as the main texture of every material of go's own material effects and gives
    // the last one's previous main texture back, so that it can be put back; none without go,
    // texture, the effects or their materials.
    static Engine::Texture* ReplaceTexture(Engine::Node* go, Engine::Texture* texture);
    // The flow keyword "FLOW_ON" on every material of go's own material effects.
    static void SetFlowSwitch(Engine::Node* go, bool val);
    // Changes every active texture-change component at and below go to the named set, in order,
    // and gives the last one's answer; none without go or such a component.
    static std::optional<std::string> ChangeTextures(Engine::Node* go, const std::string& key);
};

}  // namespace QVGame
