#pragma once
// An axis-aligned box by its centre and half sizes.
#include <string>

#include "base/Maths.h"

namespace Engine {

struct QV_VALUE Bounds {
    Vector3 center, extents;
    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size);
    Vector3 size() const;
    Vector3 min() const;
    Vector3 max() const;
    void Encapsulate(const Vector3& point);
    bool Contains(const Vector3& point) const;
    // The box around this one moved by the matrix.
    Bounds Transformed(const Matrix4x4& m) const;
    std::string ToString() const;
};

}  // namespace Engine
