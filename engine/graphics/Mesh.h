#pragma once
// Triangles in sub-meshes over one set of vertices. Normals, uvs and colours are optional: an
// array whose length differs from the vertices' is not used. Indices are checked when set (a
// wrong one raises ArgumentError); shortening the vertices drops the triangles that no longer
// fit. The GPU copy is made at the first draw after a change.
#include <vector>

#include "base/Maths.h"
#include "graphics/Bounds.h"
#include "scene/Object.h"

namespace qv {
struct DrawCall;
}

namespace Engine {

// Up to four bones that move a vertex, by index into the skinned renderer's bones.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

class Mesh : public Object {
public:
    Mesh();
    ~Mesh() override;

    QV_PROPERTY std::vector<Vector3> vertices() const;
    QV_PROPERTY void vertices(const std::vector<Vector3>& value);
    QV_PROPERTY std::vector<Vector3> normals() const;
    QV_PROPERTY void normals(const std::vector<Vector3>& value);
    QV_PROPERTY std::vector<Vector2> uv() const;
    QV_PROPERTY void uv(const std::vector<Vector2>& value);
    QV_PROPERTY std::vector<Color> colors() const;
    QV_PROPERTY void colors(const std::vector<Color>& value);
    // Sub-mesh 0.
    QV_PROPERTY std::vector<int> triangles() const;
    QV_PROPERTY void triangles(const std::vector<int>& value);
    QV_PROPERTY int vertexCount() const;
    QV_PROPERTY int subMeshCount() const;
    QV_PROPERTY void subMeshCount(int value);
    void SetTriangles(const std::vector<int>& indices, int submesh);
    std::vector<int> GetTriangles(int submesh) const;
    // For skinning: one weight a vertex (another length is not used) and one bind pose a bone,
    // the inverse of the bone's matrix relative to the mesh when bound. The weights also reach
    // the vertex shader as qv_BoneIndices and qv_BoneWeights.
    QV_PROPERTY std::vector<BoneWeight> boneWeights() const;
    QV_PROPERTY void boneWeights(const std::vector<BoneWeight>& value);
    QV_PROPERTY std::vector<Matrix4x4> bindposes() const;
    QV_PROPERTY void bindposes(const std::vector<Matrix4x4>& value);
    QV_HIDDEN const std::vector<BoneWeight>& weights() const { return weights_; }
    QV_HIDDEN const std::vector<Matrix4x4>& poses() const { return poses_; }
    QV_HIDDEN const std::vector<Vector3>& rawVertices() const { return vertices_; }
    QV_HIDDEN const std::vector<Vector3>& rawNormals() const { return normals_; }
    // Replaces positions and normals of the same counts without touching the rest (skinning).
    QV_HIDDEN void SetSkinned(const std::vector<Vector3>& positions,
                              const std::vector<Vector3>& normals);
    QV_PROPERTY Bounds bounds() const;
    QV_PROPERTY void bounds(const Bounds& value);
    void RecalculateBounds();
    void Clear();

    // Fills the buffers and ranges of one sub-mesh; false when it has nothing to draw.
    QV_HIDDEN bool Prepare(int submesh, qv::DrawCall& call);

protected:
    void OnDestroy() override;

private:
    void ReleaseGpu();
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> weights_;
    std::vector<Matrix4x4> poses_;
    std::vector<std::vector<int>> submeshes_{{}};
    Bounds bounds_;
    uint32_t vbo_ = 0, ibo_ = 0;
    long normalAt_ = -1, uvAt_ = -1, colorAt_ = -1, boneIndicesAt_ = -1, boneWeightsAt_ = -1;
    std::vector<int> starts_;
    bool dirty_ = true;
};

}  // namespace Engine
