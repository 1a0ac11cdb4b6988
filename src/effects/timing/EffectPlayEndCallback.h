#pragma once
// Calls back `length` seconds of game time after the effect first runs (or after `Call`).
// A negative length switches it off; set callback and length before the first run.
#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

class EffectPlayEndCallback : public Engine::Component {
public:
    float length = -2;
    Engine::Callback<void(float)> callback;

    void Call();
    void TryCallback();

protected:
    QV_HIDDEN void Start() override;
};

}  // namespace QVGame
