/*
 * Keeps lastAnimationClip unchanged while the animator is missing, so a clip chosen early is still
 * faded to later.
 */
#include "effects/parts/EffectAnimationSwitch.h"

namespace QVGame {

void EffectAnimationSwitch::Update() {
    if (!animator || !animationClip || animationClip.Raw() == lastAnimationClip.Raw()) return;
    animator->CrossFade(animationClip->name(), fadeTime);
    lastAnimationClip = animationClip;
}

}  // namespace QVGame
