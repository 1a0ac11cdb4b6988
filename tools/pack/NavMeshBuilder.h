#pragma once
// Navigation files from glTF meshes: every triangle of every mesh in the default scene (placed
// by its node's transform) is voxelised by Recast for a walking character 2 high, 0.5 wide,
// climbing 0.9 and slopes up to 45 degrees, on cells of 0.3 by 0.2; the walkable surface
// becomes convex polygons of up to 6 corners. A primitive's material may set its area kind and
// flags in its extras ({"area": 3, "flags": 2}; kind 1 and flags 1 otherwise; kind 0 is not
// walkable). Coordinates turn from glTF's right-handed frame into the engine's (z negated).
// Raises PackError naming the file for unreadable input, more than 63 kinds in one file or a
// mesh with no walkable surface.
#include <string>

#include "base/Bytes.h"

namespace qvpack {

qv::Bytes BuildNavMesh(const std::string& gltfPath);

}  // namespace qvpack
