#pragma once
// Plays one named state on the animator of its node when it first runs.
#include <string>

#include "animation/Animator.h"

namespace QVGame {

class AutoPlayAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string animName;

    void Play();

protected:
    QV_HIDDEN void Start() override;
};

}  // namespace QVGame
