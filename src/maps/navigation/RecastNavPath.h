#pragma once
// A path found on the navigation mesh: x, y, z of each point in `corners`, the area kind of
// each point in `areas`, and the number of valid points in `length`. Entries past `length`
// hold points of earlier searches.
#include <cstdint>
#include <vector>

namespace QVGame {

struct RecastNavPath {
    std::vector<float> corners;
    std::vector<uint32_t> areas;
    int32_t length = 0;
};

}  // namespace QVGame
