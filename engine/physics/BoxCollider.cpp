/*
 * Tests a world ray against a box by moving the ray into the node's space and clipping it to the
 * box's three pairs of planes. The box's values are read afresh on each query, so the setters have
 * nothing to rebuild.
 */
#include "physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {

Vector3 BoxCollider::center() const {
    return center_;
}
void BoxCollider::center(const Vector3& value) {
    center_ = value;
}
Vector3 BoxCollider::size() const {
    return size_;
}
void BoxCollider::size(const Vector3& value) {
    size_ = value;
}
bool BoxCollider::isTrigger() const {
    return isTrigger_;
}
void BoxCollider::isTrigger(bool value) {
    isTrigger_ = value;
}

void BoxCollider::OnCopied(const Component& original) {
    // The cast is unchecked: original must be a BoxCollider.
    auto& o = static_cast<const BoxCollider&>(original);
    center_ = o.center_;
    size_ = o.size_;
    isTrigger_ = o.isTrigger_;
}

float BoxCollider::Intersect(const Vector3& origin, const Vector3& direction,
                             float maxDistance) const {
    float length = std::sqrt(Vector3::Dot(direction, direction));
    // The negated comparisons also turn NaN away.
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return -1;
    const Vector3 unit = direction * (1 / length);
    // In the node's space the box is axis-aligned; the ray's parameter stays world distance.
    auto* t = node()->transform();
    const Vector3 o = t->InverseTransformPoint(origin);
    // d is deliberately not normalized again. With a node scale of 2, a ray starting 5 units from
    // a unit box has o = -2.5 and d = 0.5, entering at (-0.5 + 2.5) / 0.5 = 4 world units.
    const Vector3 d = t->InverseTransformVector(unit);
    const float lo[3] = {center_.x - std::fabs(size_.x) / 2, center_.y - std::fabs(size_.y) / 2,
                         center_.z - std::fabs(size_.z) / 2};
    const float hi[3] = {center_.x + std::fabs(size_.x) / 2, center_.y + std::fabs(size_.y) / 2,
                         center_.z + std::fabs(size_.z) / 2};
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float enter = 0, leave = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these planes never crosses them, so it misses unless it starts between
        // them.
        if (std::fabs(ds[a]) < 1e-12f) {
            if (os[a] < lo[a] || os[a] > hi[a]) return -1;
            continue;
        }
        float t0 = (lo[a] - os[a]) / ds[a], t1 = (hi[a] - os[a]) / ds[a];
        if (t0 > t1) std::swap(t0, t1);
        // enter starts at 0, so a box wholly behind the origin ends with leave below enter and
        // misses.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (!(enter <= leave)) return -1;
    }
    return enter;
}

}  // namespace Engine
