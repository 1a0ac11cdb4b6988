#include "graphics/MeshRenderer.h"

#include "graphics/MeshFilter.h"
#include "scene/Node.h"

namespace Engine {

Mesh* MeshRenderer::drawnMesh() const {
    auto* n = node();
    auto* f = n ? n->GetComponent<MeshFilter>() : nullptr;
    return f ? f->sharedMesh() : nullptr;
}

}  // namespace Engine
