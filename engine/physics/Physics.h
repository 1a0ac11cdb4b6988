#pragma once
// Ray queries against the 3D box colliders of active nodes (enabled colliders only; triggers
// are hit too). A layer mask of -1 takes every layer. A zero or non-finite direction hits
// nothing.
#include <vector>

#include "base/Maths.h"
#include "base/Ref.h"
#include "physics/BoxCollider.h"

namespace Engine {

struct RaycastHit {
    Ref<BoxCollider> collider;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    // Every box along the ray within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = 1e6f, int layerMask = -1);
    // The same into the caller's records, at most their count; the rest are cleared. Returns
    // the number written.
    QV_HIDDEN static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                         std::vector<RaycastHit>& results, float maxDistance,
                                         int layerMask);
};

}  // namespace Engine
