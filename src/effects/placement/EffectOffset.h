#pragma once
// Slides its node with the camera's yaw (sideways, offsetRate.x a degree) and pitch
// (vertically, offsetRate.y a degree) from the local position it had when enabled. The camera
// is the one set, else the last EffectOffsetCamera marker, else the main camera.
#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class EffectOffsetCamera : public Engine::Component {
public:
    QV_PROPERTY static EffectOffsetCamera* instance();

protected:
    QV_HIDDEN void Start() override;
};

class EffectOffset : public Engine::Component {
public:
    Engine::Vector2 offsetRate{0, 1};

    QV_PROPERTY Engine::Transform* Target();
    QV_PROPERTY void Target(Engine::Transform* value);

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Update() override;

private:
    Engine::Vector3 m_oriPostion;
    Engine::Ref<Engine::Transform> m_target;
};

}  // namespace QVGame
