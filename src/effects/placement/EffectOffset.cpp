/*
 * Turns the local angles of a target transform into an offset from the position stored at enable.
 * The target is looked up on first need and kept, and the marker component offers itself through
 * one shared reference.
 */
#include "effects/placement/EffectOffset.h"

#include "graphics/Camera.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

Engine::Ref<EffectOffsetCamera>& Marker() {
    static Engine::Ref<EffectOffsetCamera> marker;
    return marker;
}

// Maps angles from 0 to 360 onto a range around 0, so 350 becomes -10 and a small turn across 0
// causes no jump; 180 stays 180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

EffectOffsetCamera* EffectOffsetCamera::instance() {
    return Marker().Get();
}

void EffectOffsetCamera::Start() {
    Marker() = Engine::Ref<EffectOffsetCamera>(this);
}

Engine::Transform* EffectOffset::Target() {
    // The search runs only while no target is held, so a marker that starts later does not replace
    // a camera already found.
    if (!m_target) {
        if (auto* marker = EffectOffsetCamera::instance()) {
            m_target = Engine::Ref<Engine::Transform>(marker->transform());
        } else {
            auto cams = Engine::Camera::allCameras();
            m_target =
                cams.empty() ? nullptr : Engine::Ref<Engine::Transform>(cams.front()->transform());
        }
    }
    return m_target.Get();
}

// Setting null makes the next Target() call search again.
void EffectOffset::Target(Engine::Transform* value) {
    m_target = Engine::Ref<Engine::Transform>(value);
}

void EffectOffset::OnEnable() {
    m_oriPostion = transform()->localPosition();
}

void EffectOffset::Update() {
    Engine::Transform* target = Target();
    if (!target) return;
    Engine::Vector3 e = target->localEulerAngles();
    float pitch = Signed(e.x), yaw = Signed(e.y);
    // x and y are computed from the stored position, so offsets do not add up over frames; z is
    // passed through and stays free for others to move.
    Engine::Vector3 p = transform()->localPosition();
    transform()->localPosition(
        {m_oriPostion.x + offsetRate.x * yaw, m_oriPostion.y + pitch * offsetRate.y, p.z});
}

}  // namespace QVGame
