#pragma once
// One area of a map: a square from -0.5 to 0.5 on both axes of its own ground space, reached
// from world x and z by the six numbers below (height plays no part). Bounds are inside.
#include <vector>

#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class MapAreaInfo : public Engine::RefCounted {
public:
    static constexpr float HALF_SIZE = 0.5f;

    int32_t checkingPriority = 0;
    std::vector<int32_t> walkableGroups;
    std::vector<int32_t> nonwalkableGroups;
    // u = m00 x + m02 z + m03, v = m20 x + m22 z + m23.
    float m00 = 0, m02 = 0, m20 = 0, m22 = 0, m03 = 0, m23 = 0;

    bool ContainsPoint(const Engine::Vector3& point) const;
    bool ContainsPoint(float x, float z) const;
};

}  // namespace QVGame
