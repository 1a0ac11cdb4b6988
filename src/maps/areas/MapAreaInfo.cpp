/*
 * Maps a world point into the area's own square and compares both coordinates with its edges.
 */
#include "maps/areas/MapAreaInfo.h"

namespace QVGame {

bool MapAreaInfo::ContainsPoint(const Engine::Vector3& point) const {
    return ContainsPoint(point.x, point.z);
}

bool MapAreaInfo::ContainsPoint(float x, float z) const {
    float u = m00 * x + m02 * z + m03;
    float v = m20 * x + m22 * z + m23;
    // While the six numbers are all 0, u and v are 0 and every finite point counts as inside.
    return u >= -HALF_SIZE && u <= HALF_SIZE && v >= -HALF_SIZE && v <= HALF_SIZE;
}

}  // namespace QVGame
