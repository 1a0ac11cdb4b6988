/*
 * Gets the mesh through a remembered filter, searching the node only when that one no longer
 * serves.
 */
#include "graphics/MeshRenderer.h"

#include "graphics/MeshFilter.h"
#include "scene/Node.h"

namespace Engine {

Mesh* MeshRenderer::drawnMesh() const {
    auto* n = node();
    if (!n) return nullptr;
    MeshFilter* f = filter_.Raw();
    // The node comparison catches a filter that now sits elsewhere.
    if (!f || !f->IsAlive() || f->IsDestroying() || f->node() != n) {
        f = n->GetComponent<MeshFilter>();
        filter_ = Ref<MeshFilter>(f);
    }
    return f ? f->sharedMesh() : nullptr;
}

}  // namespace Engine
