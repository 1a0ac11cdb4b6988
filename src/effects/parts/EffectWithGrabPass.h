#pragma once
// Effect parts that need the screen behind them: each frame they ask for the grab pass of the
// coming frame (which happens only while the grab pass is enabled in the settings).
#include "base/AnimationCurve.h"
#include "scene/Component.h"

namespace QVGame {

class EffectWithGrabPass : public Engine::Component {
public:
    bool grabPass = false;

protected:
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
