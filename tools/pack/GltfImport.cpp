/*
 * Turns a .gltf or .glb file into a model mirrored in z, with a list of its named sub-assets and
 * the bake settings found in extras. ImportGltf works in a fixed order: the node walk must come
 * before skins and animations, because both translate glTF node numbers through the table the walk
 * fills. Vertices, indices, bind matrices and animation keys are read through Accessors, which
 * compares an accessor's extent with its buffer before touching the bytes. A check that fails
 * raises PackError with the file's name, so the caller gets no partial model.
 */
#include "GltfImport.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "PackWriter.h"
#include "base/Maths.h"

namespace qvpack {
namespace {

// Keeps each image's file bytes instead of decoding them: the client decodes PNG and JPG.
bool KeepBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    // The file bytes are copied into the field that would otherwise hold pixels; ImportGltf takes
    // them from there as the texture and treats an empty vector as an image without data.
    image->image.assign(bytes, bytes + size);
    return true;
}

// Reads accessor values as floats, checking every offset against the buffer that is there
// (the loader does not).
class Accessors {
public:
    Accessors(const tinygltf::Model& m, const std::string& file) : m_(m), file_(file) {}

    // Returns count * wantComponents floats, one element after another. The component count must
    // match, except that three may stand in for four: the fourth is then filled with 1, so an RGB
    // colour (0.2, 0.4, 0.6) comes back as (0.2, 0.4, 0.6, 1).
    std::vector<float> Floats(int index, int wantComponents) const {
        const auto& a = At(index);
        const int comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        if (comps != wantComponents && !(wantComponents == 4 && comps == 3))
            Fail("accessor " + std::to_string(index) + " has " + std::to_string(comps) +
                 " components");
        std::vector<float> out;
        out.reserve(a.count * size_t(wantComponents));
        Walk(a, [&](const uint8_t* p, int size) {
            for (int c = 0; c < wantComponents; ++c)
                out.push_back(c < comps ? Read(p + c * size, a.componentType, a.normalized) : 1.f);
        });
        return out;
    }

    // Widens 8, 16 and 32 bit indices to 32 bits. The values stay relative to the primitive's own
    // vertices; ImportGltf compares them with the vertex count and adds the primitive's base.
    std::vector<uint32_t> Indices(int index) const {
        const auto& a = At(index);
        std::vector<uint32_t> out;
        out.reserve(a.count);
        Walk(a, [&](const uint8_t* p, int) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    out.push_back(*p);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t v;
                    std::memcpy(&v, p, 2);
                    out.push_back(v);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t v;
                    std::memcpy(&v, p, 4);
                    out.push_back(v);
                    break;
                }
                default:
                    Fail("indices of an unsupported component type");
            }
        });
        return out;
    }

    // Joint indices, four a vertex, of unsigned bytes or shorts.
    std::vector<uint16_t> Joints(int index) const {
        // Joint numbers are list positions, so they are copied as integers and never scaled the
        // way Floats scales normalized data.
        const auto& a = At(index);
        if (tinygltf::GetNumComponentsInType(uint32_t(a.type)) != 4) Fail("joints are not VEC4");
        std::vector<uint16_t> out;
        Walk(a, [&](const uint8_t* p, int size) {
            for (int c = 0; c < 4; ++c) {
                if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    out.push_back(p[c]);
                } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    uint16_t v;
                    std::memcpy(&v, p + c * size, 2);
                    out.push_back(v);
                } else {
                    Fail("joints of an unsupported component type");
                }
            }
        });
        return out;
    }

    size_t Count(int index) const { return At(index).count; }

private:
    // The lookups by number all pass through here, so an index of -1 or one past the end becomes a
    // PackError instead of a bad vector access.
    const tinygltf::Accessor& At(int index) const {
        if (index < 0 || size_t(index) >= m_.accessors.size())
            Fail("accessor " + std::to_string(index) + " is missing");
        return m_.accessors[size_t(index)];
    }

    // Calls each(pointer, component size) once per element, in order. The whole extent is checked
    // before the first call, so the callbacks read their element without further range checks.
    template <class F>
    void Walk(const tinygltf::Accessor& a, F each) const {
        if (a.sparse.isSparse) Fail("sparse accessors are not supported");
        if (a.bufferView < 0 || size_t(a.bufferView) >= m_.bufferViews.size())
            Fail("an accessor without data");
        const auto& view = m_.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= m_.buffers.size())
            Fail("a view without buffer");
        const auto& buffer = m_.buffers[size_t(view.buffer)].data;
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        const int comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        if (size <= 0 || comps <= 0) Fail("an accessor of an unknown type");
        const size_t element = size_t(size) * size_t(comps);
        // A stride of 0 means tightly packed elements: a VEC3 of floats then advances by 12 bytes.
        // Interleaved data gives its own, larger stride.
        const size_t stride = view.byteStride ? view.byteStride : element;
        // Must precede the extent below: count is unsigned, so count - 1 would wrap for an empty
        // accessor.
        if (a.count == 0) return;
        const size_t start = view.byteOffset + a.byteOffset;
        // One past the last byte used. The last element counts with its own size, not a full
        // stride: start 12, stride 32, three elements of 12 bytes give 12 + 64 + 12 = 88. A result
        // below start means the sum wrapped, which is refused too.
        const size_t last = start + stride * (a.count - 1) + element;
        if (stride < element || view.byteOffset + view.byteLength > buffer.size() ||
            last > view.byteOffset + view.byteLength || last < start)
            Fail("an accessor reaches beyond its buffer");
        for (size_t i = 0; i < a.count; ++i) each(buffer.data() + start + i * stride, size);
    }

    // Converts one component. The values are copied out with memcpy because p need not be aligned
    // for its type. Normalized integers map their full range to 0..1, so a byte of 51 becomes 0.2;
    // without the flag it stays 51.
    static float Read(const uint8_t* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, p, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? *p / 255.f : *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.f : v;
            }
            default:
                return 0;
        }
    }

    [[noreturn]] void Fail(const std::string& why) const { throw PackError(file_ + ": " + why); }

    // Held by reference, so the model must outlive this reader; ImportGltf declares the model
    // first.
    const tinygltf::Model& m_;
    std::string file_;
};

// Returns a name not yet in taken and records it there. An empty name takes the fallback first,
// then _1, _2 and so on are tried: three meshes named "box" become "box", "box_1" and "box_2".
std::string Unique(std::set<std::string>& taken, std::string name, const std::string& fallback) {
    if (name.empty()) name = fallback;
    std::string candidate = name;
    for (int i = 1; !taken.insert(candidate).second; ++i)
        candidate = name + "_" + std::to_string(i);
    return candidate;
}

}  // namespace

namespace {

// Reads a number from extras as an int, dropping the fraction (29.97 gives 29). Non-numbers,
// infinities, NaN and magnitudes above 1e9 give the fallback; the limit comes before the cast
// because converting a double that does not fit an int is undefined.
int ExtraInt(const tinygltf::Value& v, int fallback) {
    if (!v.IsNumber()) return fallback;
    const double d = v.GetNumberAsDouble();
    return std::isfinite(d) && d >= -1e9 && d <= 1e9 ? int(d) : fallback;
}

// Reads an animation's bake settings from its extras. Absent keys keep BakeClip's defaults, and so
// does the whole clip when extras is no object.
BakeClip ReadBakeClip(const std::string& file, const tinygltf::Value& extras,
                      const std::string& name) {
    BakeClip clip;
    if (!extras.IsObject()) return clip;
    if (extras.Has("wrapMode")) {
        const auto& w = extras.Get("wrapMode");
        // A value that is not a string becomes an empty mode, so it fails the same test as an
        // unknown word.
        const std::string mode = w.IsString() ? w.Get<std::string>() : "";
        if (mode != "Once" && mode != "Loop")
            throw PackError(file + ": animation " + name + ": wrapMode must be Once or Loop");
        clip.loop = mode == "Loop";
    }
    if (extras.Has("fps")) {
        // The fallback 0 lies outside 1 to 240, so an fps that is not a number is refused as well.
        clip.fps = ExtraInt(extras.Get("fps"), 0);
        if (clip.fps < 1 || clip.fps > 240)
            throw PackError(file + ": animation " + name + ": fps must be 1 to 240");
    }
    if (extras.Has("individualDifference")) {
        const auto& b = extras.Get("individualDifference");
        clip.individualDifference = b.IsBool() && b.Get<bool>();
    }
    if (extras.Has("events")) {
        const auto& list = extras.Get("events");
        // An events value that is no array is ignored, but inside an array each entry must be a
        // pair. A member of the pair that is not a number is read as 0.
        for (size_t i = 0; list.IsArray() && i < list.ArrayLen(); ++i) {
            const auto& e = list.Get(int(i));
            if (!e.IsArray() || e.ArrayLen() != 2)
                throw PackError(file + ": animation " + name + ": an event is no [frame, id]");
            clip.events.emplace_back(ExtraInt(e.Get(0), 0), ExtraInt(e.Get(1), 0));
        }
    }
    return clip;
}

}  // namespace

ImportedModel ImportGltf(const std::string& file) {
    tinygltf::Model g;
    tinygltf::TinyGLTF loader;
    // Must be set before loading, because the loader calls it while it parses the images.
    loader.SetImageLoader(&KeepBytes, nullptr);
    std::string err, warn;
    // The ending alone selects the loader, and case matters: only ".glb" is read as binary,
    // anything else as JSON text.
    const bool binary = file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&g, &err, &warn, file)
                           : loader.LoadASCIIFromFile(&g, &err, &warn, file);
    if (!ok) throw PackError(file + ": not a glTF file: " + err);
    const Accessors read(g, file);
    ImportedModel out;
    qv::ModelData& m = out.model;
    // One set serves textures, materials, meshes and animations, so a sub-asset's name is unique
    // across kinds: a mesh named like an earlier material gets a suffix. Node names do not go
    // through it.
    std::set<std::string> names;

    // Images as their file bytes; textures name an image.
    std::vector<int> textureOfImage(g.images.size(), -1);
    for (size_t i = 0; i < g.images.size(); ++i) {
        if (g.images[i].image.empty())
            throw PackError(file + ": image " + std::to_string(i) + " has no data");
        textureOfImage[i] = int(m.textures.size());
        m.textures.push_back(g.images[i].image);
        out.subAssets.push_back(
            {Unique(names, g.images[i].name, "texture" + std::to_string(i)), "Engine.Texture2D"});
    }
    for (size_t i = 0; i < g.materials.size(); ++i) {
        const auto& src = g.materials[i];
        qv::ModelMaterial mat;
        mat.name = Unique(names, src.name, "material" + std::to_string(i));
        const auto& pbr = src.pbrMetallicRoughness;
        for (size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c)
            mat.color[c] = float(pbr.baseColorFactor[c]);
        // The material's index leads to a glTF texture, whose source is an image; textureOfImage
        // turns that into a position in m.textures. A negative index means no texture and leaves
        // mat.texture at its default.
        const int t = pbr.baseColorTexture.index;
        if (t >= 0) {
            if (size_t(t) >= g.textures.size())
                throw PackError(file + ": a material names a missing texture");
            const int source = g.textures[size_t(t)].source;
            if (source < 0 || size_t(source) >= g.images.size())
                throw PackError(file + ": a texture names a missing image");
            mat.texture = textureOfImage[size_t(source)];
        }
        m.materials.push_back(mat);
        out.subAssets.push_back({mat.name, "Engine.Material"});
    }
    for (size_t i = 0; i < g.meshes.size(); ++i) {
        qv::ModelMesh mesh;
        mesh.name = Unique(names, g.meshes[i].name, "mesh" + std::to_string(i));
        // Despite the names, each flag stays true only if every primitive has the attribute. The
        // primitives share one set of vertex arrays, so an attribute that one of them lacks is
        // dropped for the whole mesh; otherwise later values would slide onto the wrong vertices.
        bool anyNormals = true, anyUv = true, anyColors = true, anySkin = true;
        for (const auto& p : g.meshes[i].primitives) {
            anySkin &= p.attributes.count("JOINTS_0") > 0 && p.attributes.count("WEIGHTS_0") > 0;
            anyNormals &= p.attributes.count("NORMAL") > 0;
            anyUv &= p.attributes.count("TEXCOORD_0") > 0;
            anyColors &= p.attributes.count("COLOR_0") > 0;
        }
        for (const auto& p : g.meshes[i].primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
                throw PackError(file + ": mesh " + mesh.name +
                                " has primitives other than triangles");
            auto pos = p.attributes.find("POSITION");
            if (pos == p.attributes.end())
                throw PackError(file + ": a primitive without positions");
            // The number of vertices earlier primitives have put into the mesh. It has to be taken
            // before this primitive's positions are appended.
            const uint32_t base = uint32_t(mesh.positions.size() / 3);
            auto positions = read.Floats(pos->second, 3);
            const size_t count = positions.size() / 3;
            for (size_t v = 0; v < count; ++v) positions[v * 3 + 2] = -positions[v * 3 + 2];
            mesh.positions.insert(mesh.positions.end(), positions.begin(), positions.end());
            // Appends one attribute of this primitive to the mesh. The count must equal that of
            // the positions, which keeps all arrays parallel. flipZ expects three components and
            // flipV two, where v becomes 1 - v, so 0.25 turns into 0.75.
            auto add = [&](const char* name, int comps, std::vector<float>& into, bool flipZ,
                           bool flipV) {
                auto a = read.Floats(p.attributes.at(name), comps);
                if (a.size() != count * size_t(comps))
                    throw PackError(file + ": mesh " + mesh.name + "'s " + name + " count differs");
                for (size_t v = 0; v < count; ++v) {
                    if (flipZ) a[v * 3 + 2] = -a[v * 3 + 2];
                    if (flipV) a[v * 2 + 1] = 1 - a[v * 2 + 1];
                }
                into.insert(into.end(), a.begin(), a.end());
            };
            if (anyNormals) add("NORMAL", 3, mesh.normals, true, false);
            if (anyUv) add("TEXCOORD_0", 2, mesh.uvs, false, true);
            if (anyColors) add("COLOR_0", 4, mesh.colors, false, false);
            if (anySkin) {
                auto joints = read.Joints(p.attributes.at("JOINTS_0"));
                auto weights = read.Floats(p.attributes.at("WEIGHTS_0"), 4);
                if (joints.size() != count * 4 || weights.size() != count * 4)
                    throw PackError(file + ": mesh " + mesh.name +
                                    "'s joints or weights count differs");
                mesh.joints.insert(mesh.joints.end(), joints.begin(), joints.end());
                mesh.weights.insert(mesh.weights.end(), weights.begin(), weights.end());
            }
            std::vector<uint32_t> indices;
            if (p.indices >= 0) {
                indices = read.Indices(p.indices);
            } else {
                // Without an index list the vertices form triangles in stored order, so indices 0
                // to count - 1 are made up and share the path below.
                for (uint32_t v = 0; v < count; ++v) indices.push_back(v);
            }
            if (indices.size() % 3)
                throw PackError(file + ": mesh " + mesh.name + " has a broken triangle list");
            // Each primitive becomes one submesh, with one entry pushed to mesh.materials at the
            // end of the loop, so both lists run in step.
            auto& list = mesh.submeshes.emplace_back();
            for (size_t t = 0; t < indices.size(); t += 3)
                for (size_t k :
                     {size_t(0), size_t(2), size_t(1)}) {  // mirrored: wound the other way
                    // The test uses the primitive's own count, before base is added. With base 24,
                    // the triangle (4, 5, 6) is stored as 28, 30, 29; an index past count would
                    // otherwise point into another primitive's vertices.
                    if (indices[t + k] >= count)
                        throw PackError(file + ": mesh " + mesh.name +
                                        " has an index beyond its vertices");
                    list.push_back(base + indices[t + k]);
                }
            // A primitive without a material has -1, which passes this test and is stored as it
            // is.
            if (p.material >= int(g.materials.size()))
                throw PackError(file + ": a primitive names a missing material");
            mesh.materials.push_back(p.material);
        }
        m.meshes.push_back(std::move(mesh));
        out.subAssets.push_back({m.meshes.back().name, "Engine.Mesh"});
    }

    // The default scene's nodes, parents before children.
    const int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
    std::vector<bool> seen(g.nodes.size(), false);
    // Stays -1 for nodes the walk does not reach; skins and animations use that to recognise nodes
    // outside the scene.
    std::vector<int> ourIndex(g.nodes.size(), -1);  // glTF node to ours
    // Adds a node and then its subtree, depth first. A node met twice is refused, which ends
    // cycles and also rejects a node listed under two parents.
    std::function<void(int, int)> visit = [&](int index, int parent) {
        if (index < 0 || size_t(index) >= g.nodes.size() || seen[size_t(index)])
            throw PackError(file + ": node " + std::to_string(index) + " is missing or in a cycle");
        seen[size_t(index)] = true;
        const auto& src = g.nodes[size_t(index)];
        qv::ModelNode n;
        n.name = src.name.empty() ? "node" + std::to_string(index) : src.name;
        n.parent = parent;
        if (src.matrix.size() == 16) {
            const auto& mx = src.matrix;  // column major
            auto column = [&mx](size_t c) {
                return Engine::Vector3{float(mx[c * 4]), float(mx[c * 4 + 1]),
                                       float(mx[c * 4 + 2])};
            };
            const Engine::Vector3 c0 = column(0), c1 = column(1), c2 = column(2);
            // A matrix is split into position, rotation and scale: the length of each axis column
            // is its scale, and elements 12 to 14 are the translation.
            n.scale[0] = c0.Magnitude(), n.scale[1] = c1.Magnitude(), n.scale[2] = c2.Magnitude();
            n.position[0] = float(mx[12]), n.position[1] = float(mx[13]),
            n.position[2] = float(mx[14]);
            // The rotation from the unscaled axes.
            const Engine::Vector3 x = c0.Normalized(), y = c1.Normalized(), z = c2.Normalized();
            // The quaternion (x, y, z, w) is derived from the trace or the largest diagonal
            // element, which keeps the divisor s away from zero. For the identity tr is 3, s is 4
            // and w is 1. For a half turn about x the diagonal is (1, -1, -1), tr is -1, and the
            // second case gives s = 4, x = 1 and w = 0.
            const float tr = x.x + y.y + z.z;
            float q[4];
            if (tr > 0) {
                const float s = std::sqrt(tr + 1) * 2;
                q[3] = s / 4, q[0] = (y.z - z.y) / s, q[1] = (z.x - x.z) / s,
                q[2] = (x.y - y.x) / s;
            } else if (x.x > y.y && x.x > z.z) {
                const float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
                q[3] = (y.z - z.y) / s, q[0] = s / 4, q[1] = (y.x + x.y) / s,
                q[2] = (z.x + x.z) / s;
            } else if (y.y > z.z) {
                const float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
                q[3] = (z.x - x.z) / s, q[0] = (y.x + x.y) / s, q[1] = s / 4,
                q[2] = (z.y + y.z) / s;
            } else {
                const float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
                q[3] = (x.y - y.x) / s, q[0] = (z.x + x.z) / s, q[1] = (z.y + y.z) / s,
                q[2] = s / 4;
            }
            std::memcpy(n.rotation, q, sizeof q);
        } else {
            for (size_t k = 0; k < 3 && k < src.translation.size(); ++k)
                n.position[k] = float(src.translation[k]);
            for (size_t k = 0; k < 4 && k < src.rotation.size(); ++k)
                n.rotation[k] = float(src.rotation[k]);
            for (size_t k = 0; k < 3 && k < src.scale.size(); ++k) n.scale[k] = float(src.scale[k]);
        }
        // Mirrored in z: the position's z and the rotation's x and y change sign.
        n.position[2] = -n.position[2];
        // Both ways of giving the transform meet here, so the mirroring is applied once to either.
        // Rotation z and w and the scale are unaffected by it.
        n.rotation[0] = -n.rotation[0];
        n.rotation[1] = -n.rotation[1];
        if (src.mesh >= int(g.meshes.size()))
            throw PackError(file + ": a node names a missing mesh");
        if (src.skin >= int(g.skins.size()))
            throw PackError(file + ": a node names a missing skin");
        // The glTF numbers can be kept because meshes and skins are stored in file order with none
        // left out; -1 means the node has none.
        n.mesh = src.mesh;
        n.skin = src.skin;
        // The node's place is recorded before its children are visited, since they are appended
        // after it and need it as their parent.
        ourIndex[size_t(index)] = int(m.nodes.size());
        const int self = int(m.nodes.size());
        m.nodes.push_back(n);
        for (int child : src.children) visit(child, self);
    };
    if (size_t(scene) < g.scenes.size())
        for (int root : g.scenes[size_t(scene)].nodes) visit(root, -1);

    // Skins: joints as our nodes, bind matrices mirrored like everything else (S M S).
    for (const auto& skin : g.skins) {
        qv::ModelSkin ours;
        // The order of the joints is kept, because the vertices' joint numbers are positions in
        // this list.
        for (int joint : skin.joints) {
            if (joint < 0 || size_t(joint) >= g.nodes.size() || ourIndex[size_t(joint)] < 0)
                throw PackError(file + ": a skin's joint is not in the scene");
            ours.joints.push_back(ourIndex[size_t(joint)]);
        }
        if (skin.inverseBindMatrices >= 0) {
            ours.inverseBinds = read.Floats(skin.inverseBindMatrices, 16);
        } else {
            // Without bind matrices each joint gets the identity: of the elements 0 to 15, the
            // diagonal ones are 0, 5, 10 and 15, the multiples of 5.
            for (size_t j = 0; j < skin.joints.size(); ++j)
                for (int k = 0; k < 16; ++k) ours.inverseBinds.push_back(k % 5 == 0 ? 1.f : 0.f);
        }
        if (ours.inverseBinds.size() != ours.joints.size() * 16)
            throw PackError(file + ": a skin's bind matrices do not match its joints");
        // S negates z, so S M S changes the sign of elements where exactly one of row and column
        // is z: 2, 6, 8, 9, 11 and 14. Element 10 would be negated twice and therefore stays.
        for (size_t j = 0; j < ours.joints.size(); ++j)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    if ((c == 2) != (r == 2)) ours.inverseBinds[j * 16 + size_t(c * 4 + r)] *= -1;
        m.skins.push_back(std::move(ours));
    }
    // Animations: each channel's keys in our axes; a rotation keeps to the shorter way.
    for (size_t i = 0; i < g.animations.size(); ++i) {
        const auto& src = g.animations[i];
        qv::ModelAnimation a;
        a.name = Unique(names, src.name, "animation" + std::to_string(i));
        for (const auto& ch : src.channels) {
            if (ch.target_node < 0 || size_t(ch.target_node) >= g.nodes.size() ||
                ourIndex[size_t(ch.target_node)] < 0)
                continue;  // a node outside the scene
            // These codes are stored as the channel's path and also choose the width and the
            // mirroring below: four values a key for a rotation, three for the others.
            const int path = ch.target_path == "translation" ? 0
                             : ch.target_path == "rotation"  ? 1
                             : ch.target_path == "scale"     ? 2
                                                             : -1;
            if (path < 0) continue;  // morph weights are not played
            if (ch.sampler < 0 || size_t(ch.sampler) >= src.samplers.size())
                throw PackError(file + ": animation " + a.name + " names a missing sampler");
            const auto& sampler = src.samplers[size_t(ch.sampler)];
            qv::ModelChannel c;
            c.node = ourIndex[size_t(ch.target_node)];
            c.path = uint8_t(path);
            // Any other interpolation leaves step false. For CUBICSPLINE the tangents are dropped
            // below, so only its key values survive.
            c.step = sampler.interpolation == "STEP";
            const size_t width = path == 1 ? 4 : 3;
            c.times = read.Floats(sampler.input, 1);
            auto values = read.Floats(sampler.output, int(width));
            if (sampler.interpolation == "CUBICSPLINE") {  // (in, value, out) a key: the values
                std::vector<float> kept;
                for (size_t k = 0; k * 3 * width < values.size(); ++k)
                    kept.insert(kept.end(), values.begin() + long((k * 3 + 1) * width),
                                values.begin() + long((k * 3 + 2) * width));
                values = std::move(kept);
            }
            // The loop below indexes values by key, so the sizes have to agree before it starts.
            if (values.size() != c.times.size() * width)
                throw PackError(file + ": animation " + a.name +
                                " has keys and values that differ");
            for (size_t k = 0; k < c.times.size(); ++k) {
                float* v = &values[k * width];
                if (path == 0) v[2] = -v[2];
                if (path == 1) {
                    v[0] = -v[0], v[1] = -v[1];
                    // q and -q are the same rotation, but blending between keys of opposite sign
                    // takes the long way round. A negative dot product with the previous key flips
                    // this one: after (0, 0, 0, 1), the key (0, 0, -0.1, -0.99) becomes (0, 0,
                    // 0.1, 0.99). The previous key has already been mirrored and flipped, so the
                    // choice carries along the channel.
                    if (k > 0) {
                        const float* prev = &values[(k - 1) * width];
                        if (v[0] * prev[0] + v[1] * prev[1] + v[2] * prev[2] + v[3] * prev[3] < 0)
                            for (size_t e = 0; e < 4; ++e) v[e] = -v[e];
                    }
                }
                // Times may repeat but not go back. The finite test is needed besides the
                // comparison, because comparing with NaN is false and would let it through.
                if (!std::isfinite(c.times[k]) || (k > 0 && c.times[k] < c.times[k - 1]))
                    throw PackError(file + ": animation " + a.name + " has keys out of order");
            }
            c.values = std::move(values);
            a.channels.push_back(std::move(c));
        }
        m.animations.push_back(std::move(a));
        out.subAssets.push_back({m.animations.back().name, "Engine.AnimationClip"});
        // One entry per animation, even without extras, so bakeClips and m.animations share their
        // indices.
        out.bakeClips.push_back(ReadBakeClip(file, src.extras, m.animations.back().name));
    }
    if (size_t(scene) < g.scenes.size()) {
        const auto& extras = g.scenes[size_t(scene)].extras;
        // The presence of the key on the scene decides, whatever its value; boneQuality is looked
        // up only when the value is an object.
        if (extras.IsObject() && extras.Has("gpuSkinning")) {
            out.gpuSkinning = true;
            const auto& o = extras.Get("gpuSkinning");
            if (o.IsObject() && o.Has("boneQuality")) {
                // The fallback -1 is out of range, so a boneQuality that is not a number raises
                // the error too. Without the key, out.boneQuality keeps its default.
                const int q = ExtraInt(o.Get("boneQuality"), -1);
                if (q < 2 || q > 4) throw PackError(file + ": boneQuality must be 2, 3 or 4");
                out.boneQuality = q;
            }
        }
    }
    return out;
}

}  // namespace qvpack
