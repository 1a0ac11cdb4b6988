/*
 * Turns by rotationSpeed once per frame; a positive duration counts down and stops the turning at
 * 0, a negative one lets it run on.
 */
#include "effects/timing/EffectSpinning.h"

#include <cmath>

#include "scene/Time.h"
#include "scene/Transform.h"

namespace QVGame {

void EffectSpinning::Update() {
    if (std::fabs(duration) < 1e-6f) return;
    transform()->Rotate(rotationSpeed);
    if (duration > 0) {
        float left = duration - Engine::Time::deltaTime();
        duration = left > 0 ? left : 0;
    }
}

}  // namespace QVGame
