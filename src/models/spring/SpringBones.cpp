/*
 * Swings single bones by tracking a tip position from frame to frame. The manager first spreads
 * its forces over its bones, then calls UpdateSpring on them in list order after the updates. A
 * child listed after its parent therefore starts from the parent's new rotation. Between frames a
 * bone carries its current and previous tip, whose difference is its velocity.
 */
#include <cmath>

#include "models/spring/SpringManager.h"
#include "scene/Node.h"
#include "scene/Time.h"

namespace QVGame {

using Engine::Quaternion;
using Engine::Vector3;

void SpringBone::Awake() {
    trs = Engine::Ref<Engine::Transform>(transform());
    localRotation = transform()->localRotation();
    managerRef = nullptr;
    // The search starts at the bone's own node and stops at the first manager found on the way up.
    for (Engine::Transform* t = transform(); t && !managerRef; t = t->parent())
        managerRef = Engine::Ref<SpringManager>(t->node()->GetComponent<SpringManager>());
}

void SpringBone::Start() {
    if (!Engine::Object::IsValid(child.Raw())) return;
    springLength = Vector3::Distance(transform()->position(), child->position());
    currTipPos = prevTipPos = child->position();
}

void SpringBone::UpdateSpring() {
    const float dt = Engine::Time::deltaTime();
    if (!(dt > 0) || !Engine::Object::IsValid(child.Raw()) ||
        !Engine::Object::IsValid(managerRef.Raw()))
        return;
    // The forces are divided by s and multiplied by it again below, so they act per update
    // whatever the frame time; dt must still be above zero for the division.
    const float s = dt * dt;
    Engine::Transform* bone = transform();
    org = Engine::Ref<Engine::Transform>(bone);
    // Back to the rotation stored in Awake, so the swing is measured from there and does not build
    // up.
    bone->localRotation(localRotation);
    const Vector3 force = (bone->rotation() * boneAxis) * (stiffnessForce / s) +
                          (prevTipPos - currTipPos) * (dragForce / s) + springForce * (1 / s);
    const Vector3 old = currTipPos;
    // Drag works against the last movement: a dragForce of 0.4 leaves 0.6 of it.
    currTipPos = (currTipPos - prevTipPos) + currTipPos + force * s;
    auto keepLength = [&] {
        currTipPos = bone->position() + (currTipPos - bone->position()).Normalized() * springLength;
    };
    keepLength();
    for (auto& c : colliders) {
        if (!Engine::Object::IsValid(c.Raw())) continue;
        const Vector3 at = c->transform()->position();
        const float reach = radius + c->radius;
        if (Vector3::Distance(currTipPos, at) <= reach) {
            currTipPos = at + (currTipPos - at).Normalized() * reach;
            // Pushing the tip out changes its distance from the bone, so the length is restored
            // before the next collider is tested.
            keepLength();
        }
    }
    prevTipPos = old;
    const Vector3 axis = bone->TransformDirection(boneAxis);
    const Quaternion aim = Quaternion::FromToRotation(axis, currTipPos - bone->position());
    const Quaternion target = aim * bone->rotation();
    // A dynamicRatio of 0.5 goes about halfway from the stored rotation to the one that points at
    // the tip.
    bone->rotation(Quaternion::Lerp(bone->rotation(), target, managerRef->dynamicRatio));
}

void SpringManager::Start() {
    UpdateParameters();
}

void SpringManager::UpdateParameters() {
    UpdateParameter("stiffnessForce", stiffnessForce, stiffnessCurve.Raw());
    UpdateParameter("dragForce", dragForce, dragCurve.Raw());
}

void SpringManager::UpdateParameter(const std::string& fieldName, float baseValue,
                                    Engine::AnimationCurve* curve) {
    if (!curve || curve->keys.empty()) return;
    const float a = curve->keys.front().time, b = curve->keys.back().time;
    const size_t n = springBones.size();
    for (size_t i = 0; i < n; ++i) {
        SpringBone* bone = springBones[i].Raw();
        if (!Engine::Object::IsValid(bone) || bone->isUseEachBoneForceSettings) continue;
        // Spreads the bones evenly over the curve's time span: with keys from 0 to 1 and five
        // bones, index 2 reads 0.5. Skipped bones still take up their place.
        const float at = n > 1 ? a + (b - a) * float(i) / float(n - 1) : a;
        const float value = curve->Evaluate(at) * baseValue;
        if (fieldName == "stiffnessForce")
            bone->stiffnessForce = value;
        else if (fieldName == "dragForce")
            bone->dragForce = value;
    }
}

void SpringManager::LateUpdate() {
    if (dynamicRatio == 0) return;
    for (auto& bone : springBones)
        if (Engine::Object::IsValid(bone.Raw()) && bone->threshold < dynamicRatio)
            bone->UpdateSpring();
}

}  // namespace QVGame
