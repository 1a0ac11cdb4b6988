/*
 * Publishes to the grass shaders from one component at a time, the one held in a static slot.
 * OnEnable and Start both claim the slot through TakeOver, Start also measures the reach and sends
 * the general parameters, and Update then sends position and reach. OnDisable and OnDestroyed give
 * the slot up.
 */
#include "maps/HeroPlayerAttach.h"

#include <algorithm>

#include "graphics/Shader.h"
#include "physics/BoxCollider.h"
#include "render/shader/ShaderIDs.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

Engine::Ref<HeroPlayerAttach> s_active;

}  // namespace

HeroPlayerAttach::HeroPlayerAttach() = default;
HeroPlayerAttach::~HeroPlayerAttach() = default;

HeroPlayerAttach* HeroPlayerAttach::curActive() {
    return s_active.Get();
}

void HeroPlayerAttach::curActive(HeroPlayerAttach* value) {
    s_active = value;
}

void HeroPlayerAttach::ApplyGlobalParams() {
    Engine::Shader::SetGlobalVector("_InteractionGlobalParams", interactionGlobalParams);
}

void HeroPlayerAttach::TakeOver() {
    HeroPlayerAttach* other = s_active.Get();
    // Disabling comes before the assignment: an OnDisable run by it finds the slot still naming
    // the other component, and cannot clear the new claim.
    if (other && other != this) other->enabled(false);
    s_active = this;
}

void HeroPlayerAttach::OnEnable() {
    TakeOver();
}

void HeroPlayerAttach::Start() {
    auto boxes = node()->GetComponentsInChildren<Engine::BoxCollider>(true);
    if (!boxes.empty()) {
        Engine::Vector3 size = boxes.front()->size();
        // A box of 2 x 3 x 1.5 at local scale x 2 gives 1.5 * 2 = 3. Without a box, maxDistance
        // keeps the value it had.
        maxDistance = std::min(size.x, size.z) * transform()->localScale().x;
    }
    TakeOver();
    ApplyGlobalParams();
}

void HeroPlayerAttach::Update() {
    Engine::Vector3 p = transform()->position();
    Engine::Shader::SetGlobalVector(ShaderIDs::PlayerPosition, {p.x, p.y, p.z, 0});
    Engine::Shader::SetGlobalFloat(ShaderIDs::GrassAnimMaxDistance, maxDistance);
}

void HeroPlayerAttach::OnDisable() {
    // A component that has already been replaced must not empty its successor's slot.
    if (s_active.Raw() == this) s_active = nullptr;
}

void HeroPlayerAttach::OnDestroyed() {
    if (s_active.Raw() == this) s_active = nullptr;
}

}  // namespace QVGame
