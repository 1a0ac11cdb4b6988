#pragma once
// Draws the mesh of the MeshFilter on its node.
#include "graphics/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    QV_HIDDEN Mesh* drawnMesh() const override;
};

}  // namespace Engine
