#pragma once
#include <string>

#include "animation/Animation.h"

namespace QVGame {

// The plain clip player's state speeds.
class AnimationUtil {
public:
    // The named state must exist (an error otherwise).
    static void SetSpeed(Engine::Animation* animation, const std::string& name, float speed);
};

}  // namespace QVGame
