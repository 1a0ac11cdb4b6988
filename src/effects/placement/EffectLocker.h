#pragma once
// Holds a recorded world pose every frame: rotation by default, position and a cancelled
// parent scale on request. The record is taken when the component first runs and, with
// isEnabledLockRecord, again at each enable.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class EffectLocker : public Engine::Component {
public:
    bool lockRotation = true;
    bool lockPosition = false;
    bool lockScale = false;
    bool isHadStartRecord = false;
    bool isEnabledLockRecord = false;
    bool isStartLockRecord = true;
    Engine::Vector3 _startPosition;
    Engine::Vector3 _startRotation;

    void Record();

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Start() override;
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
