#pragma once
// Plays the ending variant "ending<n>" on each listed animator.
#include <vector>

#include "animation/Animator.h"
#include "scene/Component.h"

namespace QVGame {

class EffectControlEnding : public Engine::Component {
public:
    int endingCount = 1;
    std::vector<Engine::Ref<Engine::Animator>> animators;

    void SetEnding(int ending);
};

}  // namespace QVGame
