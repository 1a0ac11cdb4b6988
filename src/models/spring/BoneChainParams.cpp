/*
 * Sets the default damping curve and makes deep copies of a chain's tuning, so that changing one
 * copy's curve keys leaves the other alone.
 */
#include "models/spring/BoneChainParams.h"

namespace QVGame {

// The curve rises from 0.5 to 1, so the default damping of 0.2 becomes 0.1 at the root and 0.2 at
// the longest end.
BoneChainParams::BoneChainParams()
    : dampingDistrib(new Engine::AnimationCurve(
          {Engine::Keyframe(0, 0.5f, 0.5f, 0.5f), Engine::Keyframe(1, 1, 0.5f, 0.5f)})) {}

void BoneChainParams::CopyTo(BoneChainParams& to) const {
    to.name = name;
    to.boneName = boneName;
    to.damping = damping;
    to.elasticity = elasticity;
    to.stiffness = stiffness;
    to.endLength = endLength;
    to.endOffset = endOffset;
    auto copy = [](const Engine::Ref<Engine::AnimationCurve>& from,
                   Engine::Ref<Engine::AnimationCurve>& into) {
        into = nullptr;  // new curves, never ones shared with the source
        CopyAnimationCurve(from.Raw(), into);
    };
    copy(dampingDistrib, to.dampingDistrib);
    copy(elasticityDistrib, to.elasticityDistrib);
    copy(stiffnessDistrib, to.stiffnessDistrib);
}

// A null source leaves the target as it is; CopyTo therefore clears the target first.
void BoneChainParams::CopyAnimationCurve(Engine::AnimationCurve* from,
                                         Engine::Ref<Engine::AnimationCurve>& to) {
    if (!from) return;
    if (!to) to = Engine::Ref<Engine::AnimationCurve>(new Engine::AnimationCurve());
    to->keys = from->keys;
}

}  // namespace QVGame
