// The bundle kind "Model": a glTF file as qvpack converted it. The worker reads the payload
// and decodes its images; the main thread makes the textures, materials, meshes, clips and an
// inert node tree (skinned nodes with a SkinnedMeshRenderer), the tree first and the rest as its
// sub-assets.
#include <limits>
#include <memory>

#include "animation/AnimationClip.h"
#include "animation/SkinnedMeshRenderer.h"
#include "assets/AssetKinds.h"
#include "base/Log.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/ModelFormat.h"
#include "graphics/Shader.h"
#include "graphics/Texture2D.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Turns a packed model into engine objects in two steps: Decode parses the payload and unpacks its
// images into one Decoded, and Create casts that back and builds the objects from it. Create works
// in order of dependence, textures before materials, then meshes, nodes, renderers and clips. The
// model refers to its parts by index, so each list built here must keep the model's order and
// length, with nothing skipped.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// `images` runs parallel to the model's textures, so a material's texture index fits both.
struct Decoded {
    qv::ModelData model;
    std::vector<Image> images;
};

// Null on failure, for which Create returns an empty list. One image that cannot be decoded fails
// the whole model.
std::shared_ptr<void> Decode(const qv::Bytes& payload) {
    auto d = std::make_shared<Decoded>();
    std::string error;
    if (!qv::ReadModel(payload, d->model, error)) {
        qv::LogError("model: " + error);
        return nullptr;
    }
    for (const auto& bytes : d->model.textures) {
        Image& image = d->images.emplace_back();
        if (!Texture2D::DecodeImage(bytes, image.width, image.height, image.rgba)) return nullptr;
    }
    return d;
}

std::vector<Vector3> Vectors3(const std::vector<float>& f) {
    // Leftover floats are dropped: seven give two vectors.
    std::vector<Vector3> out(f.size() / 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
    return out;
}

std::vector<Ref<Object>> Create(AssetData& data) {
    auto* d = static_cast<Decoded*>(data.decoded.get());
    if (!d) return {};
    const qv::ModelData& m = d->model;
    std::vector<Ref<Object>> subAssets;
    std::vector<Ref<Texture2D>> textures;
    for (size_t i = 0; i < d->images.size(); ++i) {
        Ref<Texture2D> t(new Texture2D(1, 1));
        t->name(data.name + "_" + std::to_string(i));
        // The pixels are handed over by move, so the decoded data serves for one Create only.
        t->AdoptPixels(d->images[i].width, d->images[i].height, std::move(d->images[i].rgba));
        textures.push_back(t);
        subAssets.emplace_back(t.Raw());
    }
    std::vector<Ref<Material>> materials;
    for (const auto& mat : m.materials) {
        Shader* shader = Shader::Find(mat.shader);
        if (!shader) {
            qv::LogWarning("model " + data.path + ": no shader " + mat.shader + ", using QV/Lit");
            shader = Shader::Find("QV/Lit");
        }
        Ref<Material> made(new Material(shader));
        made->name(mat.name);
        made->SetColor("_Color", {mat.color[0], mat.color[1], mat.color[2], mat.color[3]});
        // A negative index means no texture.
        if (mat.texture >= 0) made->SetTexture("_MainTex", textures[size_t(mat.texture)].Raw());
        materials.push_back(made);
        subAssets.emplace_back(made.Raw());
    }
    std::vector<Ref<Mesh>> meshes;
    for (const auto& mesh : m.meshes) {
        Ref<Mesh> made(new Mesh());
        made->name(mesh.name);
        made->vertices(Vectors3(mesh.positions));
        // Normals, like the uvs, colours and joints below, are optional and left unset when empty.
        if (!mesh.normals.empty()) made->normals(Vectors3(mesh.normals));
        if (!mesh.uvs.empty()) {
            std::vector<Vector2> uv(mesh.uvs.size() / 2);
            for (size_t i = 0; i < uv.size(); ++i) uv[i] = {mesh.uvs[i * 2], mesh.uvs[i * 2 + 1]};
            made->uv(uv);
        }
        if (!mesh.colors.empty()) {
            std::vector<Color> c(mesh.colors.size() / 4);
            for (size_t i = 0; i < c.size(); ++i)
                c[i] = {mesh.colors[i * 4], mesh.colors[i * 4 + 1], mesh.colors[i * 4 + 2],
                        mesh.colors[i * 4 + 3]};
            made->colors(c);
        }
        if (!mesh.joints.empty()) {
            std::vector<BoneWeight> weights(mesh.joints.size() / 4);
            for (size_t i = 0; i < weights.size(); ++i) {
                // Four joints and four weights per vertex, so vertex 2 reads entries 8 to 11 of
                // both; `weights` must be as long as `joints`.
                const uint16_t* j = &mesh.joints[i * 4];
                const float* w = &mesh.weights[i * 4];
                weights[i] = {j[0], j[1], j[2], j[3], w[0], w[1], w[2], w[3]};
            }
            made->boneWeights(weights);
        }
        // A mesh that lists no submeshes still gets one. The count is set before triangles are
        // assigned by submesh index.
        made->subMeshCount(int(std::max<size_t>(1, mesh.submeshes.size())));
        for (size_t s = 0; s < mesh.submeshes.size(); ++s)
            made->SetTriangles(std::vector<int>(mesh.submeshes[s].begin(), mesh.submeshes[s].end()),
                               int(s));
        meshes.push_back(made);
        subAssets.emplace_back(made.Raw());
    }
    Ref<Node> root = Node::MakeTemplate(data.name);
    std::vector<Ref<Node>> nodes;
    for (const auto& n : m.nodes) {
        Ref<Node> node = Node::MakeTemplate(n.name);
        Transform* t = node->transform();
        // Parents must come before their children in the model, since only nodes already made can
        // be looked up: node 3 may name parents 0 to 2.
        t->SetParent(n.parent < 0 ? root->transform() : nodes[size_t(n.parent)]->transform(),
                     false);
        t->localPosition({n.position[0], n.position[1], n.position[2]});
        t->localRotation({n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]});
        t->localScale({n.scale[0], n.scale[1], n.scale[2]});
        nodes.push_back(node);
    }
    // Renderers once every node exists: a skin names joints anywhere in the tree.
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        if (n.mesh < 0) continue;
        Node* node = nodes[i].Raw();
        std::vector<Ref<Material>> mats;
        // A negative index adds an empty entry instead of being skipped, so later materials stay
        // with their submeshes.
        for (int32_t index : m.meshes[size_t(n.mesh)].materials)
            mats.push_back(index >= 0 ? materials[size_t(index)] : Ref<Material>());
        Mesh* mesh = meshes[size_t(n.mesh)].Raw();
        // A skin is of use only to a mesh with bone weights; without them the node gets the plain
        // renderer.
        if (n.skin >= 0 && !mesh->weights().empty()) {
            const auto& skin = m.skins[size_t(n.skin)];
            std::vector<Matrix4x4> poses(skin.joints.size());
            // Sixteen floats per joint, column by column: column 3, row 0 of joint 1 is entry 16 +
            // 12 = 28.
            for (size_t j = 0; j < poses.size(); ++j)
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        poses[j].m[c][r] = skin.inverseBinds[j * 16 + size_t(c * 4 + r)];
            mesh->bindposes(poses);
            auto* skinned = node->AddComponent<SkinnedMeshRenderer>();
            skinned->sharedMesh(mesh);
            // In the same order as the bind poses, because a vertex's joint number indexes both.
            for (int32_t joint : skin.joints)
                skinned->bones.emplace_back(nodes[size_t(joint)]->transform());
            skinned->sharedMaterials(mats);
        } else {
            node->AddComponent<MeshFilter>()->sharedMesh(mesh);
            node->AddComponent<MeshRenderer>()->sharedMaterials(mats);
        }
    }
    // Clips address nodes by their path below the model's root.
    std::vector<std::string> paths(m.nodes.size());
    // Relies on parents coming first, as the tree does. The root's own name is left out:
    // "Hips/Spine", not "Model/Hips/Spine".
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        paths[i] = n.parent < 0 ? n.name : paths[size_t(n.parent)] + "/" + n.name;
    }
    for (const auto& a : m.animations) {
        Ref<AnimationClip> clip(new AnimationClip());
        clip->name(a.name);
        for (const auto& c : a.channels) {
            static const char* const kProperty[3] = {"localPosition", "localRotation",
                                                     "localScale"};
            static const char* const kAxis[4] = {".x", ".y", ".z", ".w"};
            // Path 1 is the rotation, a quaternion of four numbers; position (0) and scale (2)
            // have three.
            const size_t width = c.path == 1 ? 4 : 3, keys = c.times.size();
            for (size_t axis = 0; axis < width; ++axis) {
                Ref<AnimationCurve> curve(new AnimationCurve());
                for (size_t k = 0; k < keys; ++k) {
                    // Values lie key by key: axis 1 of key 2, at width 3, is entry 7.
                    const float v = c.values[k * width + axis];
                    // The rise per second between two keys: from 0 to 4 over 2 s gives 2. Keys at
                    // the same time, or out of order, give 0 instead of a division by zero.
                    auto slope = [&](size_t from, size_t to) {
                        const float dt = c.times[to] - c.times[from];
                        return dt > 0
                                   ? (c.values[to * width + axis] - c.values[from * width + axis]) /
                                         dt
                                   : 0.f;
                    };
                    // A key's outgoing slope equals the next key's incoming one, which makes the
                    // curve a straight line between them. The outer ends are flat.
                    float in = k > 0 ? slope(k - 1, k) : 0,
                          out = k + 1 < keys ? slope(k, k + 1) : 0;
                    // An infinite outgoing tangent marks a stepped key, whose value holds until
                    // the next.
                    if (c.step) out = std::numeric_limits<float>::infinity();
                    curve->AddKey(Keyframe(c.times[k], v, in, out));
                }
                // One curve per axis, under names such as "localRotation.w".
                clip->SetCurve(paths[size_t(c.node)], "Transform",
                               std::string(kProperty[c.path]) + kAxis[axis], curve.Raw());
            }
        }
        subAssets.emplace_back(clip.Raw());
    }
    // The root must be the first entry, as the main asset; the others follow in the order they
    // were made.
    std::vector<Ref<Object>> out{Ref<Object>(root.Raw())};
    out.insert(out.end(), subAssets.begin(), subAssets.end());
    return out;
}

}  // namespace

// The two functions belong together: Create casts the untyped pointer to the type Decode
// allocated, so a change of that type has to reach both.
void RegisterModelKind() {
    AssetKinds::Register("Model", {&Decode, &Create});
}

}  // namespace Engine
