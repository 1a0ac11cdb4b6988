#pragma once
// Turns its node by rotationSpeed (local Euler degrees) once every frame, not scaled by time,
// for `duration` seconds of game time; a negative duration spins for ever, 0 stops.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class EffectSpinning : public Engine::Component {
public:
    Engine::Vector3 rotationSpeed;
    float duration = -1;

protected:
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
