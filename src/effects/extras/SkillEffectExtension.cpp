#include "effects/extras/SkillEffectExtension.h"

#include <algorithm>

namespace QVGame {
namespace {

// The rig and its rest pose, one set for the process.
struct Rig {
    Engine::Ref<Engine::Transform> s_sceneCameraShakerTransform, s_sceneCameraHolderTransform;
    Engine::Vector3 s_originLocalEulerAngles, s_originLocalPosition, s_tempLocalPosition;
    // Rest is put back as it was read, not through Euler angles, so that it is exact.
    Engine::Quaternion s_originLocalRotation;
    bool s_shaking = false;
    int s_enableShakeGlobal = 0;
    std::vector<SkillEffectExtension*> s_current;  // enabled, most recent first
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

void ToRest() {
    Rig& r = TheRig();
    if (r.s_sceneCameraHolderTransform)
        r.s_sceneCameraHolderTransform->localPosition(r.s_originLocalPosition);
    if (r.s_sceneCameraShakerTransform)
        r.s_sceneCameraShakerTransform->localRotation(r.s_originLocalRotation);
}

}  // namespace

bool SkillEffectExtension::enableShake2() {
    return TheRig().s_enableShakeGlobal >= 0;
}

void SkillEffectExtension::enableShake2(bool value) {
    TheRig().s_enableShakeGlobal += value ? 1 : -1;
}

bool SkillEffectExtension::shaking() {
    return TheRig().s_shaking;
}

void SkillEffectExtension::InitShake(Engine::Transform* shaker, Engine::Transform* holder,
                                     bool forceInit) {
    Rig& r = TheRig();
    if (shaker != r.s_sceneCameraShakerTransform.Raw() || forceInit) {
        r.s_sceneCameraShakerTransform = Engine::Ref<Engine::Transform>(shaker);
        if (shaker) {
            r.s_originLocalEulerAngles = shaker->localEulerAngles();
            r.s_originLocalRotation = shaker->localRotation();
        }
    }
    if (holder != r.s_sceneCameraHolderTransform.Raw() || forceInit) {
        r.s_sceneCameraHolderTransform = Engine::Ref<Engine::Transform>(holder);
        if (holder) r.s_originLocalPosition = holder->localPosition();
    }
}

void SkillEffectExtension::PauseShake() {
    Rig& r = TheRig();
    if (!r.s_shaking || !r.s_sceneCameraHolderTransform) return;
    r.s_tempLocalPosition = r.s_sceneCameraHolderTransform->localPosition();
    r.s_sceneCameraHolderTransform->localPosition(r.s_originLocalPosition);
}

void SkillEffectExtension::ResumeShake() {
    Rig& r = TheRig();
    if (r.s_shaking && r.s_sceneCameraHolderTransform)
        r.s_sceneCameraHolderTransform->localPosition(r.s_tempLocalPosition);
}

void SkillEffectExtension::Awake() {
    enabled(false);
}

void SkillEffectExtension::OnEnable() {
    auto& list = TheRig().s_current;
    std::erase(list, this);
    list.insert(list.begin(), this);
}

void SkillEffectExtension::LateUpdate() {
    auto& list = TheRig().s_current;
    if (!list.empty() && list.front() == this) ApplyShake();
}

void SkillEffectExtension::OnDisable() {
    auto& list = TheRig().s_current;
    if (!list.empty() && list.front() == this) RevertShake();
    std::erase(list, this);
}

void SkillEffectExtension::ApplyShake() {
    Rig& r = TheRig();
    if (!enableShake || r.s_enableShakeGlobal < 0 || isOther) {
        // A leader that may not shake ends the shake, and the rig rests.
        RevertShake();
        return;
    }
    if (r.s_sceneCameraHolderTransform)
        r.s_sceneCameraHolderTransform->localPosition(r.s_originLocalPosition +
                                                      Engine::Vector3(0, height, forward));
    if (r.s_sceneCameraShakerTransform)
        r.s_sceneCameraShakerTransform->localEulerAngles(r.s_originLocalEulerAngles +
                                                         Engine::Vector3(0, 0, rotation));
    r.s_shaking = true;
}

void SkillEffectExtension::RevertShake() {
    Rig& r = TheRig();
    if (r.s_shaking) ToRest();
    r.s_shaking = false;
}

}  // namespace QVGame
