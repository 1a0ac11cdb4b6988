#include "particles/LineRenderer.h"

#include "base/Error.h"
#include "base/Format.h"
#include "particles/Ribbon.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Far more than a line of an effect holds; a count from a script beyond it is a mistake.
constexpr int kMaxPositions = 65536;

}  // namespace

LineRenderer::LineRenderer() : ribbon_(std::make_unique<qv::Ribbon>()) {}

LineRenderer::~LineRenderer() = default;

int LineRenderer::positionCount() const {
    return int(positions.size());
}

void LineRenderer::positionCount(int value) {
    if (value < 0 || value > kMaxPositions)
        throw ArgumentError(qv::FormatN("LineRenderer.positionCount: 0 to {0}", kMaxPositions));
    positions.resize(size_t(value));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= int(positions.size()))
        throw ArgumentError(qv::FormatN("LineRenderer.SetPosition: index {0} out of range", index));
    positions[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(positions.size()))
        throw ArgumentError(qv::FormatN("LineRenderer.GetPosition: index {0} out of range", index));
    return positions[size_t(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& value) {
    positions = value;
}

// Built when the camera asks, since the points may change anywhere in the frame; the strip
// is cheap and lines are few.
Mesh* LineRenderer::drawnMesh() const {
    if (positions.size() < 2) return nullptr;
    local_.resize(positions.size());
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    for (size_t i = 0; i < positions.size(); ++i)
        local_[i] = useWorldSpace ? toLocal.MultiplyPoint(positions[i]) : positions[i];
    if (loop && positions.size() > 2) local_.push_back(local_.front());
    ribbon_->Build(local_, startWidth, endWidth, startColor, endColor);
    return ribbon_->mesh();
}

}  // namespace Engine
