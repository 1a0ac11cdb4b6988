#pragma once
// Hides its node when the node is enabled and shows it again after delayTime seconds of game
// time, through a timed call on the component (which runs while the node is inactive). Every
// later enable delays the node again.
#include "scene/Component.h"

namespace QVGame {

class EffectDelay : public Engine::Component {
public:
    float delayTime = 1;
    // A delay is pending: the next enable is the one the delay itself causes.
    bool isEnabling = false;

    // Shows the node now.
    void DelayFunc();

protected:
    QV_HIDDEN void OnEnable() override;

private:
    int pending_ = -1;
};

}  // namespace QVGame
