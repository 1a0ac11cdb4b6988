#pragma once
// Cancels its parent's scale after all updates of each frame.
#include "scene/Component.h"

namespace QVGame {

class EffectControlPointScaleInvert : public Engine::Component {
protected:
    QV_HIDDEN void LateUpdate() override;
};

}  // namespace QVGame
