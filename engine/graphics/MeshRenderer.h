#pragma once
// Draws the mesh of the MeshFilter on its node.
#include "graphics/MeshFilter.h"
#include "graphics/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    QV_HIDDEN Mesh* drawnMesh() const override;

private:
    // The node's filter as last found: cameras ask for the mesh of every renderer every frame.
    mutable Ref<MeshFilter> filter_;
};

}  // namespace Engine
