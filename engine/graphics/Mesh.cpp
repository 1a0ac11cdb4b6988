/*
 * Keeps vertex attributes and sub-mesh indices on the CPU and uploads them only when a draw needs
 * them. Setters that change uploaded data just mark the mesh dirty. Prepare then packs everything
 * into one vertex and one index buffer and fills the draw call with offsets into them. Vertices
 * must be set before the triangles that use them, since indices are checked against the current
 * vertex count.
 */
#include "graphics/Mesh.h"

#include <algorithm>
#include <cstring>

#include "base/Error.h"
#include "graphics/Device.h"

namespace Engine {

// The bundle kind of ShaderAsset.cpp, registered from a file that every client links (a static
// initialiser in a file nothing refers to is dropped by the linker).
void RegisterShaderKind();

namespace {
// The comma expression runs the registration during static initialisation; the true only gives the
// constant a value.
const bool g_kinds = (RegisterShaderKind(), true);
}  // namespace

Mesh::Mesh() = default;

Mesh::~Mesh() {
    ReleaseGpu();
}

std::vector<Vector3> Mesh::vertices() const {
    return vertices_;
}

void Mesh::vertices(const std::vector<Vector3>& value) {
    vertices_ = value;
    int n = int(vertices_.size());
    // A sub-mesh with an index past the new count is emptied whole, so no draw reads beyond the
    // buffer. Going from 4 vertices to 3 keeps {0, 1, 2} but clears {0, 2, 3}.
    for (auto& s : submeshes_)
        if (std::any_of(s.begin(), s.end(), [n](int i) { return i >= n; })) s.clear();
    // This replaces bounds set by hand, so custom bounds must be assigned after the vertices.
    RecalculateBounds();
    dirty_ = true;
}

std::vector<Vector3> Mesh::normals() const {
    return normals_;
}

void Mesh::normals(const std::vector<Vector3>& value) {
    normals_ = value;
    dirty_ = true;
}

std::vector<BoneWeight> Mesh::boneWeights() const {
    return weights_;
}

void Mesh::boneWeights(const std::vector<BoneWeight>& value) {
    weights_ = value;
    dirty_ = true;
}

std::vector<Matrix4x4> Mesh::bindposes() const {
    return poses_;
}

void Mesh::bindposes(const std::vector<Matrix4x4>& value) {
    // Does not mark the mesh dirty, because the poses are not part of the uploaded buffers.
    poses_ = value;
}

void Mesh::SetSkinned(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals) {
    // Requiring the same count keeps every index valid, so the sub-meshes need no check here.
    if (positions.size() != vertices_.size()) return;
    vertices_ = positions;  // the same size: no allocation
    // Normals of another length are ignored and the previous ones stay.
    if (normals.size() == positions.size()) normals_ = normals;
    RecalculateBounds();
    dirty_ = true;
}

std::vector<Vector2> Mesh::uv() const {
    return uv_;
}

void Mesh::uv(const std::vector<Vector2>& value) {
    uv_ = value;
    dirty_ = true;
}

std::vector<Color> Mesh::colors() const {
    return colors_;
}

void Mesh::colors(const std::vector<Color>& value) {
    colors_ = value;
    dirty_ = true;
}

std::vector<int> Mesh::triangles() const {
    return submeshes_[0];
}

void Mesh::triangles(const std::vector<int>& value) {
    SetTriangles(value, 0);
}

int Mesh::vertexCount() const {
    return int(vertices_.size());
}

int Mesh::subMeshCount() const {
    return int(submeshes_.size());
}

void Mesh::subMeshCount(int value) {
    // At least one sub-mesh must remain, because triangles() reads the first without a check.
    if (value < 1 || value > 256) throw ArgumentError("Mesh.subMeshCount: 1 to 256");
    submeshes_.resize(size_t(value));
    dirty_ = true;
}

void Mesh::SetTriangles(const std::vector<int>& indices, int submesh) {
    if (submesh < 0 || submesh >= int(submeshes_.size()))
        throw ArgumentError("Mesh.SetTriangles: no sub-mesh " + std::to_string(submesh));
    if (indices.size() % 3 != 0)
        throw ArgumentError("Mesh.SetTriangles: the index count is not a multiple of 3");
    // All indices are checked before any is stored, so a throw leaves the mesh as it was. With 4
    // vertices, 3 is the highest index accepted.
    int n = int(vertices_.size());
    for (int i : indices)
        if (i < 0 || i >= n)
            throw ArgumentError("Mesh.SetTriangles: index " + std::to_string(i) +
                                " is out of the " + std::to_string(n) + " vertices");
    submeshes_[size_t(submesh)] = indices;
    dirty_ = true;
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= int(submeshes_.size()))
        throw ArgumentError("Mesh.GetTriangles: no sub-mesh " + std::to_string(submesh));
    return submeshes_[size_t(submesh)];
}

Bounds Mesh::bounds() const {
    return bounds_;
}

void Mesh::bounds(const Bounds& value) {
    bounds_ = value;
}

void Mesh::RecalculateBounds() {
    bounds_ = Bounds();
    if (vertices_.empty()) return;
    // Starting at the first vertex keeps the origin out of the box: x values 5 and 7 span 5 to 7,
    // not 0 to 7.
    bounds_.center = vertices_[0];
    for (auto& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    // The buffers stay until the next Prepare, which finds no vertices and releases them.
    dirty_ = true;
}

void Mesh::OnDestroy() {
    ReleaseGpu();
}

void Mesh::ReleaseGpu() {
    // Without a device there are no buffers to free, and releasing a mesh must not create one.
    if (auto* d = qv::Device::IfMade()) {
        d->Destroy(qv::GpuObject::Buffer, vbo_);
        d->Destroy(qv::GpuObject::Buffer, ibo_);
    }
    // Zeroed so that the destructor, running after OnDestroy, does not free the same buffers
    // again.
    vbo_ = ibo_ = 0;
}

bool Mesh::Prepare(int submesh, qv::DrawCall& call) {
    if (!IsAlive() || submesh < 0 || submesh >= int(submeshes_.size())) return false;
    if (dirty_) {
        // Cleared before the empty check, so an empty mesh is handled once; later calls stop at
        // the missing buffers.
        dirty_ = false;
        size_t n = vertices_.size();
        if (n == 0) {
            ReleaseGpu();
            return false;
        }
        // Meshes rebuilt every frame (particles, lines) upload through the same scratch into
        // the buffers they already have, so that a steady frame allocates nothing.
        static std::vector<float> data;
        // The scratch is shared by all meshes and clear() keeps its capacity, so Prepare must not
        // run on two threads at once.
        static std::vector<uint32_t> indices;
        data.clear();
        indices.clear();
        auto append = [](const float* p, size_t count) {
            // The byte offset of the block about to be added. Attributes lie one after another,
            // not interleaved: 4 vertices with normals, uvs and colours put them at 48, 96 and
            // 128.
            long at = long(data.size() * sizeof(float));
            data.insert(data.end(), p, p + count);
            return at;
        };
        append(&vertices_[0].x, n * 3);
        // An attribute whose length differs from the vertex count is left out, and -1 marks it
        // absent; this is why the setters need not check lengths.
        normalAt_ = normals_.size() == n ? append(&normals_[0].x, n * 3) : -1;
        uvAt_ = uv_.size() == n ? append(&uv_[0].x, n * 2) : -1;
        colorAt_ = colors_.size() == n ? append(&colors_[0].r, n * 4) : -1;
        boneIndicesAt_ = boneWeightsAt_ = -1;
        if (weights_.size() == n) {
            // Shaders that skin on the GPU read them; others ignore the attributes.
            boneIndicesAt_ = long(data.size() * sizeof(float));
            // Bone indices are written as floats, since the whole vertex buffer is one float
            // array.
            for (const BoneWeight& w : weights_)
                data.insert(data.end(), {float(w.boneIndex0), float(w.boneIndex1),
                                         float(w.boneIndex2), float(w.boneIndex3)});
            boneWeightsAt_ = long(data.size() * sizeof(float));
            for (const BoneWeight& w : weights_)
                data.insert(data.end(), {w.weight0, w.weight1, w.weight2, w.weight3});
        }
        starts_.clear();
        for (auto& s : submeshes_) {
            starts_.push_back(int(indices.size()));
            indices.insert(indices.end(), s.begin(), s.end());
        }
        // One extra entry marks the end, so each sub-mesh's length is the difference of two
        // neighbours: sizes 6 and 3 give 0, 6, 9.
        starts_.push_back(int(indices.size()));
        auto& d = qv::Device::Get();
        auto upload = [&d](uint32_t& buffer, const void* bytes, size_t size) {
            if (buffer)
                d.UpdateBuffer(buffer, bytes, size);
            else
                buffer = d.CreateBuffer(bytes, size);
        };
        upload(vbo_, data.data(), data.size() * sizeof(float));
        if (!indices.empty()) {
            upload(ibo_, indices.data(), indices.size() * 4);
        } else {
            // With no indices left the old buffer goes away, and the check below then refuses the
            // draw.
            d.Destroy(qv::GpuObject::Buffer, ibo_);
            ibo_ = 0;
        }
    }
    if (!vbo_ || !ibo_) return false;
    int count = starts_[size_t(submesh) + 1] - starts_[size_t(submesh)];
    if (count == 0) return false;
    call.vertices = vbo_;
    call.indices = ibo_;
    call.position = 0;
    call.normal = normalAt_;
    call.uv = uvAt_;
    call.color = colorAt_;
    call.boneIndices = boneIndicesAt_;
    call.boneWeights = boneWeightsAt_;
    // Counted in indices, not bytes, from the start of the shared index buffer.
    call.indexOffset = starts_[size_t(submesh)];
    call.indexCount = count;
    // Indices are uploaded as 32-bit values, whatever the vertex count.
    call.wideIndices = true;
    return true;
}

}  // namespace Engine
