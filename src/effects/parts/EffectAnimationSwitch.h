#pragma once
// Cross-fades its animator to the state named like animationClip whenever the clip changes
// (fadeTime in fractions of the state's length); the same clip again does nothing.
#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "scene/Component.h"

namespace QVGame {

class EffectAnimationSwitch : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    float fadeTime = 1;
    Engine::Ref<Engine::AnimationClip> animationClip;
    Engine::Ref<Engine::AnimationClip> lastAnimationClip;

protected:
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
