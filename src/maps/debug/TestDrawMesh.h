#pragma once
// Meshes for marking places in the scene.
#include "base/Maths.h"
#include "graphics/Mesh.h"
#include "scene/Node.h"

namespace QVGame {

class TestDrawMesh {
public:
    // A flat disc of radius r on the ground plane: the centre, then `segments` points from +x
    // turning away from +z, fanned into `segments` triangles; texture coordinates map the disc
    // onto the unit square. Fewer than 3 segments raise Engine::ArgumentError.
    static Engine::Mesh* CreateCircle(float radius, int segments);
    // A new unnamed node showing a disc of 60 segments in the given colour; the caller owns
    // it. The disc has no normals, so it is drawn unlit ("QV/Unlit/Color").
    static Engine::Node* DrawCircle(float radius, const Engine::Color& color);
};

}  // namespace QVGame
