/*
 * Moves the control point on request and, in LateUpdate, aims every target at it. The virtual
 * worldSpace is the one difference between the two classes: it picks the space in which point and
 * targets are both read.
 */
#include "effects/placement/EffectControlPoint.h"

#include <algorithm>

namespace QVGame {

bool EffectControlPoint::worldSpace() const {
    return false;
}

bool EffectControlPointRot::worldSpace() const {
    return true;
}

void EffectControlPoint::SetGlobalControlPoint(float x, float y, float z) {
    if (controlPoint) controlPoint->position({x, y, z});
}

void EffectControlPoint::SetToLocalControlPoint(float x, float y, float z) {
    if (!controlPoint) return;
    // A child's local position is already in this node's space; with another parent the point
    // needs the conversion to world space.
    if (controlPoint->parent() == transform())
        controlPoint->localPosition({x, y, z});
    else
        controlPoint->position(transform()->TransformPoint({x, y, z}));
}

void EffectControlPoint::LateUpdate() {
    if (controlTargets.empty() || !controlPoint) return;
    bool world = worldSpace();
    Engine::Vector3 c = world ? controlPoint->position() : controlPoint->localPosition();
    for (auto& t : controlTargets) {
        if (!t) continue;
        Engine::Vector3 d = c - (world ? t->position() : t->localPosition());
        t->rotation(Engine::Quaternion::LookRotation(d, {0, 1, 0}));
        // A distance of 10 gives a z scale of 2; the lower bound keeps the scale above 0 when
        // point and target coincide.
        if (mode == Mode::Stretching)
            t->localScale({1, 1, std::max(0.0001f, Engine::Vector3::Distance(d, {})) / 5});
    }
}

}  // namespace QVGame
