/*
 * Bends meshes on the CPU from bone matrices and offers the result for drawing as a separate mesh.
 * Enabled renderers sit in a shared roster; when the render hook runs, SkinAll either bends each
 * active one at once or marks it pending, and OnWillDraw bends a pending one later. Skin asks
 * Valid first; if that fails it drops the bent mesh, and drawnMesh falls back to the shared one.
 */
#include "animation/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Roster.h"
#include "scene/World.h"

namespace Engine {

void RegisterModelKind();  // ModelAsset.cpp: models bring skinned meshes and clips

namespace {

// Exists for its initializer: the call runs during static initialization, and the value is always
// true.
const bool g_modelKind = (RegisterModelKind(), true);

Roster<SkinnedMeshRenderer>& Live() {
    // Before the culling groups (-1) and the cameras (0), after every late update.
    static Roster<SkinnedMeshRenderer> roster([] {
        World::Get().AddHook(
            World::Hook::Render, [] { SkinnedMeshRenderer::SkinAll(); }, -2);
    });
    return roster;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    // The roster works with plain pointers, so this object must be out of it before its memory
    // goes, whether or not OnDisable ran.
    Live().Remove(this);
}

Mesh* SkinnedMeshRenderer::sharedMesh() const {
    return shared_.Raw();
}

void SkinnedMeshRenderer::sharedMesh(Mesh* value) {
    shared_ = Ref<Mesh>(value);
    // The bent copy holds the old mesh's triangles, uv and colors. Skin fills these in only when
    // it makes the copy, so the copy has to be made anew.
    skinned_ = nullptr;
    checked_ = nullptr;
}

void SkinnedMeshRenderer::OnEnable() {
    Renderer::OnEnable();
    Live().Add(this);
}

void SkinnedMeshRenderer::OnDisable() {
    Renderer::OnDisable();
    Live().Remove(this);
}

void SkinnedMeshRenderer::OnCopied(const Component& original) {
    Renderer::OnCopied(original);
    const auto& from = static_cast<const SkinnedMeshRenderer&>(original);
    // skinned_ is not taken over, so two renderers don't write into one bent mesh.
    shared_ = from.shared_;
    updateWhenOffscreen_ = from.updateWhenOffscreen_;
}

bool SkinnedMeshRenderer::updateWhenOffscreen() const {
    return updateWhenOffscreen_;
}

void SkinnedMeshRenderer::updateWhenOffscreen(bool value) {
    updateWhenOffscreen_ = value;
}

void SkinnedMeshRenderer::OnWillDraw() {
    // With several draws in a frame only the first one bends the mesh; pending_ then stays false
    // until the next SkinAll.
    if (!pending_) return;
    pending_ = false;
    Skin();
}

Mesh* SkinnedMeshRenderer::drawnMesh() const {
    return skinned_ ? skinned_.Raw() : shared_.Raw();
}

// The outcome is kept for a mesh and a number of bones, which saves walking over all weights at
// each Skin. Putting another bone in a slot needs no new check, since only indices are tested.
bool SkinnedMeshRenderer::Valid() {
    const Mesh* mesh = shared_.Raw();
    if (checked_ == mesh && checkedBones_ == bones.size()) return valid_;
    checked_ = mesh;
    checkedBones_ = bones.size();
    valid_ = false;
    if (!mesh || mesh->weights().size() != mesh->rawVertices().size() || bones.empty())
        return false;
    const int count = int(bones.size());
    // A slot of weight 0 may carry any index, because Skin never looks up its matrix.
    auto bad = [count](int i, float w) { return w != 0 && (i < 0 || i >= count); };
    for (const auto& w : mesh->weights())
        if (bad(w.boneIndex0, w.weight0) || bad(w.boneIndex1, w.weight1) ||
            bad(w.boneIndex2, w.weight2) || bad(w.boneIndex3, w.weight3)) {
            if (!warned_) qv::LogError(name() + ": a bone weight names a bone beyond the list");
            warned_ = true;
            return false;
        }
    if (mesh->poses().size() < bones.size()) {
        if (!warned_) qv::LogError(name() + ": fewer bind poses than bones");
        warned_ = true;
        return false;
    }
    return valid_ = true;
}

void SkinnedMeshRenderer::Skin() {
    pending_ = false;
    if (!node() || !Valid()) {
        skinned_ = nullptr;
        return;
    }
    const Mesh* mesh = shared_.Raw();
    if (!skinned_) {
        skinned_ = Ref<Mesh>(new Mesh());
        skinned_->name(mesh->name() + " (Skinned)");
        skinned_->vertices(mesh->rawVertices());
        skinned_->normals(mesh->rawNormals());
        skinned_->uv(mesh->uv());
        skinned_->colors(mesh->colors());
        skinned_->subMeshCount(mesh->subMeshCount());
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            skinned_->SetTriangles(mesh->GetTriangles(s), s);
    }
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    matrices_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].Raw();
        // Works from right to left: the bind pose takes a vertex into the bone's space, the bone's
        // matrix into the world, and toLocal into this node's space.
        matrices_[i] =
            (Object::IsValid(bone) ? toLocal * bone->localToWorldMatrix() : Matrix4x4()) *
            mesh->poses()[i];
    }
    const auto& v = mesh->rawVertices();
    const auto& n = mesh->rawNormals();
    const auto& weights = mesh->weights();
    // Normals are bent only if there is one for each vertex; otherwise SetSkinned gets an empty
    // list.
    const bool normals = n.size() == v.size();
    positions_.resize(v.size());
    normals_.resize(normals ? v.size() : 0);
    for (size_t k = 0; k < v.size(); ++k) {
        const BoneWeight& w = weights[k];
        Vector3 p, q;
        float total = 0;
        auto add = [&](int index, float weight) {
            if (!(weight > 0)) return;
            const Matrix4x4& m = matrices_[size_t(index)];
            p = p + m.MultiplyPoint(v[k]) * weight;
            if (normals) q = q + m.MultiplyVector(n[k]) * weight;
            total += weight;
        };
        add(w.boneIndex0, w.weight0);
        add(w.boneIndex1, w.weight1);
        add(w.boneIndex2, w.weight2);
        add(w.boneIndex3, w.weight3);
        // Dividing by the weights used means they need not add up to 1: x = 2 at 0.5 and x = 8 at
        // 0.25 sum to 3, and 3 / 0.75 = 4. A vertex without any positive weight stays where it is.
        positions_[k] = total > 0 ? p * (1 / total) : v[k];
        if (normals) normals_[k] = total > 0 ? q.Normalized() : n[k];
    }
    skinned_->SetSkinned(positions_, normals_);
}

void SkinnedMeshRenderer::SkinAll() {
    Live().ForEach([](SkinnedMeshRenderer* r) {
        if (!r->isActiveAndEnabled()) return;
        r->pending_ = !r->updateWhenOffscreen_;
        if (!r->pending_) r->Skin();
    });
}

}  // namespace Engine
