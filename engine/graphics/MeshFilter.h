#pragma once
// Holds the mesh that the MeshRenderer of the same node draws. The mesh is shared, not copied.
#include "graphics/Mesh.h"
#include "scene/Component.h"

namespace Engine {

class MeshFilter : public Component {
public:
    QV_PROPERTY Mesh* sharedMesh() const;
    QV_PROPERTY void sharedMesh(Mesh* value);
    QV_PROPERTY Mesh* mesh() const;
    QV_PROPERTY void mesh(Mesh* value);

protected:
    QV_HIDDEN void OnCopied(const Component& original) override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace Engine
