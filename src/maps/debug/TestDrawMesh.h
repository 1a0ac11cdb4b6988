#pragma once
// Meshes for marking places in the scene.
#include "graphics/Mesh.h"

namespace QVGame {

class TestDrawMesh {
public:
    // A flat disc of radius r on the ground plane: the centre, then `segments` points from +x
    // turning away from +z, fanned into `segments` triangles; texture coordinates map the disc
    // onto the unit square. Fewer than 3 segments raise Engine::ArgumentError.
    static Engine::Mesh* CreateCircle(float radius, int segments);
};

}  // namespace QVGame
