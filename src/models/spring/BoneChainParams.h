#pragma once
// The tuning of one spring chain; curves give a multiplier along the chain (0 at the root, 1
// at the longest end) and count only when they have keys.
#include <string>

#include "base/AnimationCurve.h"
#include "base/Maths.h"

namespace QVGame {

struct BoneChainParams {
    BoneChainParams();

    std::string name;
    std::string boneName;  // path of the chain's root below the BoneChainData node
    float damping = 0.2f;
    Engine::Ref<Engine::AnimationCurve> dampingDistrib;
    float elasticity = 0.02f;
    Engine::Ref<Engine::AnimationCurve> elasticityDistrib;
    float stiffness = 0.05f;
    Engine::Ref<Engine::AnimationCurve> stiffnessDistrib;
    float endLength = 1;
    Engine::Vector3 endOffset;

    // Every field; curves become new curves with the same keys (none stays none).
    void CopyTo(BoneChainParams& to) const;
    static void CopyAnimationCurve(Engine::AnimationCurve* from,
                                   Engine::Ref<Engine::AnimationCurve>& to);
};

}  // namespace QVGame
