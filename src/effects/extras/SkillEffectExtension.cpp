#include "effects/extras/SkillEffectExtension.h"

#include <algorithm>

namespace QVGame {
namespace {

// The rig and its rest pose, one set for the process.
struct Rig {
    Engine::Ref<Engine::Transform> shaker, holder;
    Engine::Vector3 originLocalEulerAngles, originLocalPosition, tempLocalPosition;
    // Rest is put back as it was read, not through Euler angles, so that it is exact.
    Engine::Quaternion originLocalRotation;
    bool shaking = false;
    int enableShakeGlobal = 0;
    std::vector<SkillEffectExtension*> current;  // enabled, most recent first
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

void ToRest() {
    Rig& r = TheRig();
    if (r.holder) r.holder->localPosition(r.originLocalPosition);
    if (r.shaker) r.shaker->localRotation(r.originLocalRotation);
}

}  // namespace

bool SkillEffectExtension::enableShake2() {
    return TheRig().enableShakeGlobal >= 0;
}

void SkillEffectExtension::enableShake2(bool value) {
    TheRig().enableShakeGlobal += value ? 1 : -1;
}

bool SkillEffectExtension::shaking() {
    return TheRig().shaking;
}

void SkillEffectExtension::InitShake(Engine::Transform* shaker, Engine::Transform* holder,
                                     bool forceInit) {
    Rig& r = TheRig();
    if (shaker != r.shaker.Raw() || forceInit) {
        r.shaker = Engine::Ref<Engine::Transform>(shaker);
        if (shaker) {
            r.originLocalEulerAngles = shaker->localEulerAngles();
            r.originLocalRotation = shaker->localRotation();
        }
    }
    if (holder != r.holder.Raw() || forceInit) {
        r.holder = Engine::Ref<Engine::Transform>(holder);
        if (holder) r.originLocalPosition = holder->localPosition();
    }
}

void SkillEffectExtension::PauseShake() {
    Rig& r = TheRig();
    if (!r.shaking || !r.holder) return;
    r.tempLocalPosition = r.holder->localPosition();
    r.holder->localPosition(r.originLocalPosition);
}

void SkillEffectExtension::ResumeShake() {
    Rig& r = TheRig();
    if (r.shaking && r.holder) r.holder->localPosition(r.tempLocalPosition);
}

void SkillEffectExtension::Awake() {
    enabled(false);
}

void SkillEffectExtension::OnEnable() {
    auto& list = TheRig().current;
    std::erase(list, this);
    list.insert(list.begin(), this);
}

void SkillEffectExtension::LateUpdate() {
    auto& list = TheRig().current;
    if (!list.empty() && list.front() == this) ApplyShake();
}

void SkillEffectExtension::OnDisable() {
    auto& list = TheRig().current;
    if (!list.empty() && list.front() == this) RevertShake();
    std::erase(list, this);
}

void SkillEffectExtension::ApplyShake() {
    Rig& r = TheRig();
    if (!enableShake || r.enableShakeGlobal < 0 || isOther) {
        // A leader that may not shake ends the shake, and the rig rests.
        RevertShake();
        return;
    }
    if (r.holder)
        r.holder->localPosition(r.originLocalPosition + Engine::Vector3(0, height, forward));
    if (r.shaker)
        r.shaker->localEulerAngles(r.originLocalEulerAngles + Engine::Vector3(0, 0, rotation));
    r.shaking = true;
}

void SkillEffectExtension::RevertShake() {
    Rig& r = TheRig();
    if (r.shaking) ToRest();
    r.shaking = false;
}

}  // namespace QVGame
