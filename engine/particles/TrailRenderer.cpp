#include "particles/TrailRenderer.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Format.h"
#include "particles/Ribbon.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace Engine {

TrailRenderer::TrailRenderer() : ribbon_(std::make_unique<qv::Ribbon>()) {}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Clear() {
    points_.clear();
}

int TrailRenderer::positionCount() const {
    return int(points_.size());
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points_.size()))
        throw ArgumentError(
            qv::FormatN("TrailRenderer.GetPosition: index {0} out of range", index));
    return points_[size_t(index)].position;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    auto old = std::find_if(points_.begin(), points_.end(),
                            [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), old);
    if (!emitting) return;
    Vector3 here = transform()->position();
    // The newest point is the head: it moves with the node, and is left behind (a new head
    // starts) once it lies minVertexDistance from the point before it.
    if (points_.size() >= 2 && Vector3::Distance(points_[points_.size() - 2].position,
                                                 points_.back().position) < minVertexDistance) {
        points_.back().position = here;
        return;
    }
    points_.push_back({here, now});
}

Mesh* TrailRenderer::drawnMesh() const {
    if (points_.size() < 2) return nullptr;
    local_.resize(points_.size());
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // The ribbon runs from its first point: the head.
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) local_[i] = toLocal.MultiplyPoint(points_[n - 1 - i].position);
    ribbon_->Build(local_, startWidth, endWidth, startColor, endColor);
    return ribbon_->mesh();
}

}  // namespace Engine
