/*
 * Turns a line of points into a band of triangles, held in one mesh that every Build refills. Both
 * vertices of a point sit on the point itself, so the width exists only in the uv until the shader
 * applies it. The arrays are members so that repeated builds can reuse their storage.
 */
#include "particles/Ribbon.h"

#include <algorithm>
#include <cmath>

namespace qv {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

Ribbon::Ribbon() : mesh_(new Engine::Mesh()) {}

void Ribbon::Build(const std::vector<Vector3>& points, float startWidth, float endWidth,
                   const Color& startColor, const Color& endColor) {
    size_t n = points.size();
    count_ = n;
    // A single point spans no segment: the indices are emptied and mesh() returns null until a
    // Build gets two points.
    if (n < 2) {
        triangles_.clear();
        mesh_->triangles(triangles_);
        return;
    }
    vertices_.resize(n * 2);
    tangents_.resize(n * 2);
    uv_.resize(n * 2);
    colors_.resize(n * 2);
    triangles_.resize((n - 1) * 6);
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vector3::Distance(points[i - 1], points[i]);
    float along = 0;
    Vector3 lo = points[0], hi = points[0];
    float widest = std::max(std::fabs(startWidth), std::fabs(endWidth));
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += Vector3::Distance(points[i - 1], points[i]);
        // k is the share of the length covered, so uneven spacing keeps the taper even: points at
        // 0, 1 and 4 give 0, 0.25 and 1. If all points coincide, the index replaces 0 / 0.
        float k = total > 0 ? along / total : float(i) / float(n - 1);
        // Inner points take the direction between their neighbours; the clamped indices leave each
        // end its one segment.
        Vector3 tangent = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).Normalized();
        float half = 0.5f * (startWidth + (endWidth - startWidth) * k);
        Color c(startColor.r + (endColor.r - startColor.r) * k,
                startColor.g + (endColor.g - startColor.g) * k,
                startColor.b + (endColor.b - startColor.b) * k,
                startColor.a + (endColor.a - startColor.a) * k);
        for (int s = 0; s < 2; ++s) {
            size_t v = i * 2 + size_t(s);
            vertices_[v] = points[i];
            tangents_[v] = tangent;
            uv_[v] = Vector2(k, s ? half : -half);
            colors_[v] = c;
        }
        const Vector3& p = points[i];
        lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        int b = int(i * 2);
        int* t = &triangles_[i * 6];
        // Segment 1 has b = 2 and gives triangles 2, 3, 5 and 2, 5, 4.
        t[0] = b, t[1] = b + 1, t[2] = b + 3, t[3] = b, t[4] = b + 3, t[5] = b + 2;
    }
    mesh_->vertices(vertices_);
    mesh_->normals(tangents_);
    mesh_->uv(uv_);
    mesh_->colors(colors_);
    mesh_->triangles(triangles_);
    // Padding the full size by the widest width adds half of it on each side, the largest half
    // width.
    Vector3 pad(widest, widest, widest);
    mesh_->bounds(Engine::Bounds((lo + hi) * 0.5f, (hi - lo) + pad));
}

}  // namespace qv
