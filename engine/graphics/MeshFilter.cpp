/*
 * Hands out and replaces one Ref to a mesh; sharedMesh and mesh both work on that same Ref, so
 * neither clones it.
 */
#include "graphics/MeshFilter.h"

namespace Engine {

Mesh* MeshFilter::sharedMesh() const {
    return mesh_.Get();
}

void MeshFilter::sharedMesh(Mesh* value) {
    mesh_ = value;
}

Mesh* MeshFilter::mesh() const {
    return mesh_.Get();
}

void MeshFilter::mesh(Mesh* value) {
    mesh_ = value;
}

void MeshFilter::OnCopied(const Component& original) {
    mesh_ = static_cast<const MeshFilter&>(original).mesh_;  // shared, as assets are
}

}  // namespace Engine
