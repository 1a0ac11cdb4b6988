/*
 * Casts rays by testing the box colliders one by one, with no spatial index, so the cost grows
 * with their number. RaycastNonAlloc runs RaycastAll and copies the nearest hits.
 */
#include "physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/World.h"

namespace Engine {

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    float length = std::sqrt(Vector3::Dot(direction, direction));
    // The negated test also turns away NaN; a direction so long that its square overflows ends
    // here too.
    if (!(length > 0) || !std::isfinite(length)) return hits;
    // With a unit direction, the d returned below is a distance in world units.
    const Vector3 unit = direction * (1 / length);
    for (auto& box : World::Get().FindComponentsOf<BoxCollider>()) {
        if (!box->isActiveAndEnabled()) continue;
        const int layer = box->node()->layer();
        if (layer < 0 || layer > 31 || !(uint32_t(layerMask) & (1u << layer))) continue;
        float d = box->Intersect(origin, unit, maxDistance);
        if (d < 0) continue;
        hits.push_back({box, origin + unit * d, d});
    }
    // Boxes at equal distance keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                             std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    int n = int(std::min(hits.size(), results.size()));
    // Three hits into two records keep the nearest two and return 2; one hit clears the second
    // record.
    for (size_t i = 0; i < results.size(); ++i) results[i] = i < size_t(n) ? hits[i] : RaycastHit{};
    return n;
}

}  // namespace Engine
