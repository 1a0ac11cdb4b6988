#pragma once
// A delay counted by EffectDelayManager with an elapsed time and a speed that others may set,
// so that an effect can start part-way and run faster. Enabling the node registers it (and
// hides the node); the manager shows the node once curTime reaches delayTime.
#include "scene/Component.h"

namespace QVGame {

class EffectDelayCut : public Engine::Component {
public:
    float delayTime = 1;
    bool isEnabling = false;  // kept with templates; not read
    float curTime = 0;
    float curSpeed = 1;

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
