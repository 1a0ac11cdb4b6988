#pragma once
// Sets the world position of its node for scripts.
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class SceneCameraMover : public Engine::Component {
public:
    // Its own transform, cached when it wakes.
    QV_PROPERTY Engine::Transform* cachedTransform() const;
    void SetPosition(const Engine::Vector3& position);
    void SetPosition(float x, float y, float z);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> m_cachedTransform;
};

}  // namespace QVGame
