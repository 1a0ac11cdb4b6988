/*
 * Record stores the world pose, and Update writes the locked parts back, undoing what moved the
 * node or its parents in between.
 */
#include "effects/placement/EffectLocker.h"

#include "scene/Transform.h"

namespace QVGame {

void EffectLocker::Record() {
    _startPosition = transform()->position();
    _startRotation = transform()->eulerAngles();
}

void EffectLocker::OnEnable() {
    if (isEnabledLockRecord) Record();
}

void EffectLocker::Start() {
    // Since isHadStartRecord is public, setting it beforehand keeps a start pose that was filled
    // in by hand.
    if (!isHadStartRecord && isStartLockRecord) {
        Record();
        isHadStartRecord = true;
    }
}

void EffectLocker::Update() {
    if (lockPosition) transform()->position(_startPosition);
    if (lockRotation) transform()->eulerAngles(_startRotation);
    if (lockScale) {
        if (Engine::Transform* parent = transform()->parent()) {
            // Only the direct parent's scale is cancelled: a parent at 2 gives 0.5 here.
            Engine::Vector3 s = parent->localScale();
            transform()->localScale({1 / s.x, 1 / s.y, 1 / s.z});
        }
    }
}

}  // namespace QVGame
