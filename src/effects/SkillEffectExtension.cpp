/*
 * Holds the camera rig's rest pose in process-wide statics and lifts the shake off the holder for
 * a moment on request. Pause and resume do nothing without a recorded holder or while shaking() is
 * false, so InitShake comes first.
 */
#include "effects/SkillEffectExtension.h"

namespace QVGame {

void SkillEffectExtension::InitShake(Engine::Transform* shaker, Engine::Transform* holder,
                                     bool forceInit) {
    if (shaker != s_sceneCameraShakerTransform.Raw() || forceInit) {
        s_sceneCameraShakerTransform = shaker;
        if (shaker) s_originLocalEulerAngles = shaker->localEulerAngles();
    }
    if (holder != s_sceneCameraHolderTransform.Raw() || forceInit) {
        s_sceneCameraHolderTransform = holder;
        if (holder) s_originLocalPosition = holder->localPosition();
    }
}

void SkillEffectExtension::PauseShake() {
    Engine::Transform* holder = s_sceneCameraHolderTransform.Get();
    if (!s_shaking || !holder) return;
    // Saved before the next line overwrites it. A second pause before the resume would save the
    // rest position in its place.
    s_tempLocalPosition = holder->localPosition();
    holder->localPosition(s_originLocalPosition);
}

void SkillEffectExtension::ResumeShake() {
    Engine::Transform* holder = s_sceneCameraHolderTransform.Get();
    if (!s_shaking || !holder) return;
    holder->localPosition(s_tempLocalPosition);
}

bool SkillEffectExtension::shaking() {
    return s_shaking;
}

void SkillEffectExtension::shaking(bool value) {
    s_shaking = value;
}

}  // namespace QVGame
