#pragma once
// Draws a mesh bent by bones: before the cameras draw, each vertex is moved by up to four of
// `bones` (their matrices relative to this node, times the mesh's bind poses) into a mesh of
// its own. A mesh whose weights name a bone beyond the list, or without bind poses for every
// bone, is logged once and drawn unbent. Unless `updateWhenOffscreen` is set, the mesh is bent
// only in frames in which a camera finds it in view (culled by the pose it last had).
#include <vector>

#include "graphics/Mesh.h"
#include "graphics/Renderer.h"
#include "scene/Transform.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    QV_PROPERTY Mesh* sharedMesh() const;
    QV_PROPERTY void sharedMesh(Mesh* value);
    // Stored, so that a copy's bones are its own (references inside a copied tree follow it).
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    QV_PROPERTY bool updateWhenOffscreen() const;
    QV_PROPERTY void updateWhenOffscreen(bool value);

    // Bends the mesh now instead of before the next draw.
    void Skin();

    QV_HIDDEN Mesh* drawnMesh() const override;
    QV_HIDDEN static void SkinAll();

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void OnDisable() override;
    QV_HIDDEN void OnCopied(const Component& original) override;
    QV_HIDDEN void OnWillDraw() override;

private:
    bool Valid();
    Ref<Mesh> shared_, skinned_;
    std::vector<Matrix4x4> matrices_;
    std::vector<Vector3> positions_, normals_;
    const Mesh* checked_ = nullptr;  // the mesh last found valid or invalid
    size_t checkedBones_ = 0;
    bool valid_ = false, warned_ = false;
    bool updateWhenOffscreen_ = false, pending_ = false;  // pending: not yet bent this frame
};

}  // namespace Engine
