#include "effects/extras/SkillEffectExtension.h"

#include <algorithm>

#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderManager.h"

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
    std::vector<SkillEffectExtension*> s_current;      // enabled, most recent first
    std::vector<SkillEffectExtension*> s_currentDark;  // those of them that tint the scene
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
    auto& r = TheRig();
    std::erase(r.s_current, this);
    r.s_current.insert(r.s_current.begin(), this);
    if (sceneColorApply) {
        std::erase(r.s_currentDark, this);
        r.s_currentDark.insert(r.s_currentDark.begin(), this);
    }
}

void SkillEffectExtension::LateUpdate() {
    auto& r = TheRig();
    if (!r.s_current.empty() && r.s_current.front() == this) {
        ApplyShake();
        ApplyRadialBlur();
    }
    if (!r.s_currentDark.empty() && r.s_currentDark.front() == this) ApplyDark();
}

void SkillEffectExtension::OnDisable() {
    auto& r = TheRig();
    if (!r.s_current.empty() && r.s_current.front() == this) {
        RevertShake();
        RevertRadialBlur();
    }
    std::erase(r.s_current, this);
    // A tint that was applied is reverted, even if sceneColorApply was switched off since.
    if (!r.s_currentDark.empty() && r.s_currentDark.front() == this)
        ShaderManager::SetGlobalColor({1, 1, 1, 1});
    std::erase(r.s_currentDark, this);
}

void SkillEffectExtension::ApplyRadialBlur() {
    if (isOther) return;
    PostProcessManager::instance()->ApplyRadialBlur(radialBlurChange / radialBlurShape,
                                                    radialBlurShape, radialBlurAlpha);
}

void SkillEffectExtension::RevertRadialBlur() {
    PostProcessManager::instance()->ApplyRadialBlur(0, 0, 0);
}

void SkillEffectExtension::ApplyDark() {
    if (sceneColorApply) ShaderManager::SetGlobalColor(sceneColor);
}

void SkillEffectExtension::RevertDark() {
    if (sceneColorApply) ShaderManager::SetGlobalColor({1, 1, 1, 1});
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
