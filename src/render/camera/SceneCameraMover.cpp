/*
 * Moves its node by writing the world position through the transform cached in Awake; until then
 * SetPosition finds no transform and does nothing.
 */
#include "render/camera/SceneCameraMover.h"

namespace QVGame {

Engine::Transform* SceneCameraMover::cachedTransform() const {
    return m_cachedTransform.Get();
}

void SceneCameraMover::Awake() {
    m_cachedTransform = transform();
}

void SceneCameraMover::SetPosition(const Engine::Vector3& position) {
    if (auto* t = m_cachedTransform.Get()) t->position(position);
}

void SceneCameraMover::SetPosition(float x, float y, float z) {
    SetPosition(Engine::Vector3(x, y, z));
}

}  // namespace QVGame
