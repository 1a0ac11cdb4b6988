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

}  // namespace Engine
