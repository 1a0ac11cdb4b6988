/*
 * Poses a model's node tree clip by clip and frame by frame, and stores each bone's skinning
 * matrix twice: as JSON and as half-float texels. BakeGpuSkinning first rebuilds the engine
 * objects from the imported model through MakeModel, then finds the skinned mesh and the clips
 * among them. The bones' order in the renderer fixes every index that follows: parents, bind
 * poses, matrices and texels. Sampling changes the shared node tree, so the rest pose is collected
 * before the first sample and put back ahead of each one. The texture is sized only after all
 * clips are sampled, because its width depends on the total texel count.
 */
#include "GpuSkinningBake.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <functional>

#include "PackWriter.h"
#include "animation/AnimationClip.h"
#include "animation/SkinnedMeshRenderer.h"
#include "assets/AssetKinds.h"
#include "graphics/ModelFormat.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace qvpack {
namespace {

using nlohmann::json;

// Limit on both sides. The usable width is 4095, the largest multiple of 3 within it.
constexpr int kMaxTextureSize = 4096;

// Sixteen floats in memory order. The first index of m is the column, so the list runs column by
// column.
json MatrixJson(const Engine::Matrix4x4& m) {
    return std::vector<float>(&m.m[0][0], &m.m[0][0] + 16);
}

// The model as the client makes it from its bytes: the node tree first, then its sub-assets.
std::vector<Engine::Ref<Engine::Object>> MakeModel(const std::string& file,
                                                   const ImportedModel& imported) {
    // Goes through the written bytes and the registered reader instead of building nodes directly,
    // so the bake poses what a reader of those bytes gets. Element 0 must be the root node, as the
    // caller casts it without a check. The returned references own the objects and must outlive
    // the raw pointers taken from them.
    auto kind = Engine::AssetKinds::Find("Model");
    if (!kind) throw PackError(file + ": the model reader is missing");
    Engine::AssetData data;
    data.path = file;
    data.name = "model";
    data.type = "Engine.Node";
    data.bytes = qv::WriteModel(imported.model);
    data.decoded = kind->decode(data.bytes);
    auto objects = kind->create(data);
    if (objects.empty() || !objects[0]) throw PackError(file + ": the model does not read back");
    return objects;
}

// Depth first, a node before its children. The first renderer found is the one baked; further ones
// are ignored. Null when the tree has none.
Engine::SkinnedMeshRenderer* FindSkinned(Engine::Node* node) {
    if (auto* s = node->GetComponent<Engine::SkinnedMeshRenderer>()) return s;
    for (auto& child : node->transform()->children())
        if (auto* s = FindSkinned(child.node().Raw())) return s;
    return nullptr;
}

// A transform's local pose as it was before any clip was sampled.
struct Rest {
    Engine::Ref<Engine::Transform> t;
    Engine::Vector3 position, scale;
    Engine::Quaternion rotation;
};

// Parents come before children, and the starting transform is included.
void Collect(Engine::Transform* t, std::vector<Rest>& out) {
    out.push_back({Engine::Ref<Engine::Transform>(t), t->localPosition(), t->localScale(),
                   t->localRotation()});
    for (auto& child : t->children()) Collect(child.Raw(), out);
}

// `index` counts texels of 8 bytes; `out` must already have room. Each half is stored low byte
// first, so 1.0 (0x3c00) becomes 00 3c.
void WriteTexel(qv::Bytes& out, size_t index, const float v[4]) {
    for (int c = 0; c < 4; ++c) {
        const uint16_t h = FloatToHalf(v[c]);
        out[index * 8 + size_t(c) * 2] = uint8_t(h & 0xff);
        out[index * 8 + size_t(c) * 2 + 1] = uint8_t(h >> 8);
    }
}

}  // namespace

uint16_t FloatToHalf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    // Moves the exponent from a bias of 127 to one of 15: 1.0 has 127 stored, giving 15, and 15 <<
    // 10 is 0x3c00.
    const int exponent = int((bits >> 23) & 0xff) - 127 + 15;
    uint32_t mantissa = bits & 0x7fffff;
    // Infinity stays infinity; a NaN keeps its sign but its payload becomes one set bit, so it
    // cannot turn into infinity.
    if (((bits >> 23) & 0xff) == 0xff) return uint16_t(sign | 0x7c00 | (mantissa ? 0x200 : 0));
    if (exponent >= 31) return uint16_t(sign | 0x7c00);
    // Too small for a normal half. Below 2^-25 even rounding gives zero; otherwise the implicit
    // leading 1 is made explicit and shifted into place. For 2^-15 the exponent is 0, the shift 14
    // and the result 0x200.
    if (exponent <= 0) {
        if (exponent < -10) return sign;
        mantissa |= 0x800000;
        const int shift = 14 - exponent;
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1), mid = 1u << (shift - 1);
        // A carry out of 0x3ff gives 0x400, which is rightly the smallest normal half.
        if (rest > mid || (rest == mid && (half & 1))) ++half;
        return uint16_t(sign | half);
    }
    // Exponent and mantissa sit side by side so that a rounding carry moves into the exponent.
    // 65520 gives 0x7bff with an exact tie, and being odd it rounds up to 0x7c00, infinity.
    uint32_t half = (uint32_t(exponent) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1fff;
    if (rest > 0x1000 || (rest == 0x1000 && (half & 1))) ++half;  // may carry into infinity
    return uint16_t(sign | half);
}

GpuSkinningBake BakeGpuSkinning(const std::string& file, const ImportedModel& imported,
                                const std::string& guid) {
    auto objects = MakeModel(file, imported);
    auto* root = static_cast<Engine::Node*>(objects[0].Raw());
    Engine::SkinnedMeshRenderer* skinned = FindSkinned(root);
    if (!skinned || !skinned->sharedMesh() || skinned->bones.empty())
        throw PackError(file + ": GPU skinning needs a skinned mesh");
    std::vector<Engine::AnimationClip*> clips;
    // Clips keep their creation order, since bakeClips is matched to them by position below.
    for (auto& o : objects)
        if (auto* c = dynamic_cast<Engine::AnimationClip*>(o.Raw())) clips.push_back(c);
    if (clips.empty()) throw PackError(file + ": GPU skinning needs at least one animation");
    const Engine::Mesh* mesh = skinned->sharedMesh();
    const auto& bones = skinned->bones;
    const size_t count = bones.size();

    json jb = json::array();
    // A bone's parent is its nearest ancestor that is itself a bone; plain nodes in between are
    // skipped. -1 means there is none.
    std::vector<int> parents(count, -1);
    for (size_t i = 0; i < count; ++i)
        for (Engine::Transform* up = bones[i]->parent(); up && parents[i] < 0; up = up->parent())
            for (size_t j = 0; j < count; ++j)
                if (bones[j].Raw() == up) parents[i] = int(j);
    int rootBone = 0;
    for (size_t i = 0; i < count; ++i) {
        std::vector<int> children;
        for (size_t j = 0; j < count; ++j)
            if (parents[j] == int(i)) children.push_back(int(j));
        // Settles on the first bone without a parent: with parents {1, -1, -1} it moves from 0 to
        // 1 and stays there.
        if (parents[i] < 0 && parents[size_t(rootBone)] >= 0) rootBone = int(i);
        const Engine::Matrix4x4 pose = mesh->poses()[i];
        jb.push_back({{"bindpose", MatrixJson(pose)},
                      {"parentBoneIndex", parents[i]},
                      {"childrenBonesIndices", children},
                      {"name", bones[i]->node()->name()},
                      {"guid", guid + "/" + std::to_string(i)},
                      {"bindposeInvInit", true},
                      {"bindposeInv", MatrixJson(pose.Inverse())}});
    }

    std::vector<Rest> rest;
    Collect(root->transform(), rest);
    const long perFrame = 3 * long(count);
    std::vector<std::vector<float>> rows;  // one 12-float matrix a bone and frame, in order
    json jc = json::array();
    long texels = 0;
    for (size_t c = 0; c < clips.size(); ++c) {
        const BakeClip options = c < imported.bakeClips.size() ? imported.bakeClips[c] : BakeClip{};
        Engine::AnimationClip* clip = clips[c];
        const float length = clip->length();
        // In float, as the player counts them.
        const float exact = length * float(options.fps);
        // A clip of 0.5 s at 30 fps has 15 frames, sampled at 0 to 14/30 s. A clip of zero length
        // still gets one frame.
        const long frames = std::max(1L, long(std::ceil(exact)));
        json jf = json::array();
        for (long f = 0; f < frames; ++f) {
            // A clip need not animate every node, so without this reset a node could keep the pose
            // left by an earlier frame or clip.
            for (auto& r : rest) {
                r.t->localPosition(r.position);
                r.t->localRotation(r.rotation);
                r.t->localScale(r.scale);
            }
            clip->SampleAnimation(root, std::min(float(f) / float(options.fps), length));
            // Taken after sampling, because the clip may move the skinned node or one of its
            // ancestors.
            const Engine::Matrix4x4 toLocal = skinned->transform()->worldToLocalMatrix();
            json matrices = json::array();
            for (size_t b = 0; b < count; ++b) {
                // Read right to left: mesh space to bone space at bind time, out to the world in
                // the sampled pose, then into the skinned node's space.
                const Engine::Matrix4x4 m =
                    toLocal * bones[b]->localToWorldMatrix() * mesh->poses()[b];
                matrices.push_back(MatrixJson(m));
                std::vector<float> row(12);
                // Turns columns into rows and drops the fourth row, which is 0 0 0 1 for an affine
                // matrix. The translation ends up in elements 3, 7 and 11, the last component of
                // each texel.
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 4; ++k) row[size_t(r * 4 + k)] = m.m[k][r];
                rows.push_back(std::move(row));
            }
            jf.push_back({{"matrices", matrices}});
        }
        json events = json::array();
        for (auto [frame, id] : options.events) {
            if (frame < 0 || frame >= frames)
                throw PackError(file + ": animation " + clip->name() + ": event frame " +
                                std::to_string(frame) + " is outside its " +
                                std::to_string(frames) + " frames");
            events.push_back({{"frameIndex", frame}, {"eventId", id}});
        }
        // pixelSegmentation is the clip's first texel, so it is read before the total grows. With
        // 2 bones a frame takes 6 texels; after a first clip of 15 frames the second starts at 90.
        jc.push_back({{"name", clip->name()},
                      {"length", length},
                      {"fps", options.fps},
                      {"wrapMode", options.loop ? 1 : 0},
                      {"frames", jf},
                      {"pixelSegmentation", texels},
                      {"individualDifferenceEnabled", options.individualDifference},
                      {"events", events}});
        texels += frames * perFrame;
    }

    // Rows of a width that is a multiple of 3, as square as the texels allow.
    int width = std::max(3, int(std::ceil(std::sqrt(double(texels)) / 3.0)) * 3);
    // Staying on a multiple of 3 keeps a matrix's three texels in one row. For 180 texels the
    // width is 15 and the height 12.
    width = std::min(width, kMaxTextureSize - kMaxTextureSize % 3);
    const long height = std::max(1L, (texels + width - 1) / width);
    if (height > kMaxTextureSize)
        throw PackError(file + ": " + std::to_string(texels) +
                        " bone texels do not fit a texture of the largest size");
    GpuSkinningBake out;
    out.width = width;
    out.height = int(height);
    // Texels after the last matrix stay zero.
    out.texture.assign(size_t(width) * size_t(height) * 8, 0);
    // Matrix i starts at texel 3i, which equals the clip's pixelSegmentation + frame x 3 x bones +
    // bone x 3. This holds only while `rows` is filled in that nesting order.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int r = 0; r < 3; ++r)
            WriteTexel(out.texture, i * 3 + size_t(r), &rows[i][size_t(r * 4)]);

    // These are the mesh's own bounds; the sampled poses do not widen them. The radius below is
    // kept at 0.01 or more.
    const Engine::Bounds bounds = mesh->bounds();
    json fields = {
        {"guid", guid},
        {"localname", root->name()},
        {"bones", jb},
        {"rootBoneIndex", rootBone},
        {"clips", jc},
        {"bounds",
         {{"center", {{"x", bounds.center.x}, {"y", bounds.center.y}, {"z", bounds.center.z}}},
          {"extents",
           {{"x", bounds.extents.x}, {"y", bounds.extents.y}, {"z", bounds.extents.z}}}}},
        {"textureWidth", width},
        {"textureHeight", height},
        {"sphereRadius", std::max(bounds.extents.Magnitude(), 0.01f)},
        {"boneQuality", imported.boneQuality}};
    out.animationJson = json{{"class", "GPUSkinningAnimation"}, {"fields", fields}}.dump();
    return out;
}

}  // namespace qvpack
