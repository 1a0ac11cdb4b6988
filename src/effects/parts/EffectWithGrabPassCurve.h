#pragma once
// Asks for the grab pass while its curve, read at the game time since the node was enabled,
// is above 1.
#include "base/AnimationCurve.h"
#include "scene/Component.h"

namespace QVGame {

class EffectWithGrabPassCurve : public Engine::Component {
public:
    Engine::Ref<Engine::AnimationCurve> grabPass;

    QV_TRANSIENT float m_startTime = 0;

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
