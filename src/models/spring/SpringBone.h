#pragma once
// One bone swung so that its tip (the position of `child`) trails behind with stiffness, drag
// and a constant force, kept at the bone's length and out of sphere colliders. Updated by the
// nearest SpringManager on its node or above. A bone without child or manager is left alone,
// as is every bone in a frame of no time.
#include <vector>

#include "base/Maths.h"
#include "models/spring/SpringCollider.h"
#include "scene/Transform.h"

namespace QVGame {

class SpringManager;

class SpringBone : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> child;
    Engine::Vector3 boneAxis{-1, 0, 0};
    float radius = 0.05f;
    bool isUseEachBoneForceSettings = false;
    float stiffnessForce = 0.01f;
    float dragForce = 0.4f;
    Engine::Vector3 springForce{0, -0.0001f, 0};
    std::vector<Engine::Ref<SpringCollider>> colliders;
    bool debug = false;
    float threshold = 0.01f;

    QV_TRANSIENT float springLength = 0;
    QV_TRANSIENT Engine::Quaternion localRotation;
    QV_TRANSIENT Engine::Ref<Engine::Transform> trs;
    QV_TRANSIENT Engine::Vector3 currTipPos, prevTipPos;
    QV_TRANSIENT Engine::Ref<Engine::Transform> org;
    QV_TRANSIENT Engine::Ref<SpringManager> managerRef;

    void UpdateSpring();

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void Start() override;
};

}  // namespace QVGame
