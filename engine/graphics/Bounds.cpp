/*
 * Does the box arithmetic on a centre and half sizes; corners are worked out on each call.
 */
#include "graphics/Bounds.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Takes full sides and stores halves: a size of (4, 2, 2) gives extents (2, 1, 1).
Bounds::Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

Vector3 Bounds::size() const {
    return extents * 2;
}

Vector3 Bounds::min() const {
    return center - extents;
}

Vector3 Bounds::max() const {
    return center + extents;
}

void Bounds::Encapsulate(const Vector3& p) {
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    // On an axis with centre 0 and extent 1, a point at 5 gives corners -1 and 5, so centre 2 and
    // extent 3.
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = p - center;
    // Points on a face count as inside.
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y &&
           std::fabs(d.z) <= extents.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    Bounds out;
    out.center = m.MultiplyPoint(center);
    for (int r = 0; r < 3; ++r) {
        // Absolute values keep the contributions of the three axes from cancelling, so the result
        // encloses every rotated corner. Translation affects the centre alone.
        float e = std::fabs(m.m[0][r]) * extents.x + std::fabs(m.m[1][r]) * extents.y +
                  std::fabs(m.m[2][r]) * extents.z;
        (r == 0 ? out.extents.x : r == 1 ? out.extents.y : out.extents.z) = e;
    }
    return out;
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

}  // namespace Engine
