/*
 * Sets the reciprocal of the direct parent's local scale, so (2, 4, 1) gives (0.5, 0.25, 1); a
 * node without a parent is left alone.
 */
#include "effects/placement/EffectControlPointScaleInvert.h"

#include "scene/Transform.h"

namespace QVGame {

void EffectControlPointScaleInvert::LateUpdate() {
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    Engine::Vector3 s = parent->localScale();
    transform()->localScale({1 / s.x, 1 / s.y, 1 / s.z});
}

}  // namespace QVGame
