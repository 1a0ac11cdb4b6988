/*
 * Turns a ModelData into one flat run of bytes and back. WriteModel appends to a Writer in a fixed
 * order: magic, version, textures, materials, meshes, nodes, skins, animations; ReadModel takes
 * the fields in the same order, so a change to one side needs the same change in the other and a
 * new version number. The Reader remembers its first failure and from then on gives zeros and
 * empty values, which lets ReadModel read long runs of fields and test ok() at the loops and once
 * at the end. Only then are indices and array lengths compared with each other.
 */
#include "graphics/ModelFormat.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// Four characters with no terminator, which is why they are copied and compared by count and not
// as a string.
constexpr char kMagic[4] = {'Q', 'V', 'M', 'D'};
// ReadModel takes this exact number only, neither older nor newer.
constexpr uint32_t kVersion = 2;

class Writer {
public:
    // Low byte first by shifting, so the host's own byte order does not matter: 0x01020304 goes
    // out as 04 03 02 01.
    void U32(uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    // Stores the bit pattern, so no precision is lost as it would be through text or rounding.
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void Str(const std::string& s) {
        U32(uint32_t(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void Floats(const std::vector<float>& v) {
        U32(uint32_t(v.size()));
        for (float f : v) F32(f);
    }
    Bytes out;
};

// Reads with every length checked against what is left.
class Reader {
public:
    // Keeps a reference, not a copy: the bytes must outlive the reader.
    explicit Reader(const Bytes& b) : b_(b) {}
    bool ok() const { return ok_; }
    // Gives 0 once reading has failed, without moving on.
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= uint32_t(b_[at_ + size_t(k)]) << (8 * k);
        at_ += 4;
        return v;
    }
    int32_t I32() { return int32_t(U32()); }
    float F32() {
        const uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // A count of items of at least `each` bytes: more than could be there is damage.
    uint32_t Count(size_t each) {
        const uint32_t n = U32();
        // Divides what is left instead of multiplying n, which could overflow. With 10 bytes left
        // and items of 4, a count of 2 passes and 3 fails.
        if (ok_ && each > 0 && n > (b_.size() - at_) / each) ok_ = false;
        // Zero after a failure, so the loops and resizes that use the count do nothing.
        return ok_ ? n : 0;
    }
    std::string Str() {
        const uint32_t n = Count(1);
        if (!ok_) return {};
        std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return s;
    }
    Bytes Blob() {
        const uint32_t n = Count(1);
        if (!ok_) return {};
        // Count(1) has already shown that n bytes remain, so both ends lie within the buffer.
        Bytes out(b_.begin() + long(at_), b_.begin() + long(at_ + n));
        at_ += n;
        return out;
    }
    std::vector<float> Floats() {
        const uint32_t n = Count(4);
        std::vector<float> v(n);
        for (auto& f : v) f = F32();
        return v;
    }
    bool Magic() {
        // Compares at the start of the buffer, not at at_, so this must be the first read.
        if (!Need(4) || std::memcmp(b_.data(), kMagic, 4) != 0) return ok_ = false;
        at_ += 4;
        return true;
    }

private:
    bool Need(size_t n) {
        // at_ moves only after a check, so it never passes the size and the subtraction cannot
        // wrap. ok_ is never set back to true.
        if (!ok_ || b_.size() - at_ < n) ok_ = false;
        return ok_;
    }
    const Bytes& b_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

Bytes WriteModel(const ModelData& m) {
    Writer w;
    for (char c : kMagic) w.out.push_back(uint8_t(c));
    w.U32(kVersion);
    w.U32(uint32_t(m.textures.size()));
    for (const auto& t : m.textures) {
        w.U32(uint32_t(t.size()));
        w.out.insert(w.out.end(), t.begin(), t.end());
    }
    w.U32(uint32_t(m.materials.size()));
    for (const auto& mat : m.materials) {
        w.Str(mat.name);
        w.Str(mat.shader);
        for (float c : mat.color) w.F32(c);
        w.I32(mat.texture);
    }
    w.U32(uint32_t(m.meshes.size()));
    for (const auto& mesh : m.meshes) {
        w.Str(mesh.name);
        w.Floats(mesh.positions);
        w.Floats(mesh.normals);
        w.Floats(mesh.uvs);
        w.Floats(mesh.colors);
        w.U32(uint32_t(mesh.joints.size()));
        // Each 16-bit joint takes four bytes here, which the reader's Count(4) relies on.
        for (uint16_t j : mesh.joints) w.U32(j);
        w.Floats(mesh.weights);
        w.U32(uint32_t(mesh.submeshes.size()));
        for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
            w.U32(uint32_t(mesh.submeshes[s].size()));
            for (uint32_t i : mesh.submeshes[s]) w.U32(i);
            // One material follows each index list even when the mesh names fewer, so the reader
            // can take them in pairs.
            w.I32(s < mesh.materials.size() ? mesh.materials[s] : -1);
        }
    }
    w.U32(uint32_t(m.nodes.size()));
    for (const auto& n : m.nodes) {
        w.Str(n.name);
        w.I32(n.parent);
        for (float v : n.position) w.F32(v);
        for (float v : n.rotation) w.F32(v);
        for (float v : n.scale) w.F32(v);
        w.I32(n.mesh);
        w.I32(n.skin);
    }
    w.U32(uint32_t(m.skins.size()));
    for (const auto& skin : m.skins) {
        w.U32(uint32_t(skin.joints.size()));
        for (int32_t j : skin.joints) w.I32(j);
        w.Floats(skin.inverseBinds);
    }
    w.U32(uint32_t(m.animations.size()));
    for (const auto& a : m.animations) {
        w.Str(a.name);
        w.U32(uint32_t(a.channels.size()));
        for (const auto& c : a.channels) {
            w.I32(c.node);
            // Path in the low byte, step in the next: path 1 with step 1 is stored as 257.
            w.U32(uint32_t(c.path) | uint32_t(c.step) << 8);
            w.Floats(c.times);
            w.Floats(c.values);
        }
    }
    // The buffer is a member of w, not a local of its own, so without the move it would be copied.
    return std::move(w.out);
}

bool ReadModel(const Bytes& bytes, ModelData& m, std::string& error) {
    // Starts from an empty model; after a false return it may hold the part read so far.
    m = {};
    Reader r(bytes);
    if (!r.Magic()) return error = "not a model", false;
    if (r.U32() != kVersion) return error = "a model of another version", false;
    for (uint32_t n = r.Count(4); r.ok() && n > 0; --n) m.textures.push_back(r.Blob());
    // The least a material can take: two string lengths (8), four colour floats (16) and the
    // texture index (4) make 28. The other counts are bounded by their smallest item in the same
    // way.
    for (uint32_t n = r.Count(28); r.ok() && n > 0; --n) {
        ModelMaterial mat;
        mat.name = r.Str();
        mat.shader = r.Str();
        for (float& c : mat.color) c = r.F32();
        mat.texture = r.I32();
        m.materials.push_back(std::move(mat));
    }
    // Eight length fields of four bytes: the name, four float arrays, the joints, the weights and
    // the sub-meshes.
    for (uint32_t n = r.Count(32); r.ok() && n > 0; --n) {
        ModelMesh mesh;
        mesh.name = r.Str();
        mesh.positions = r.Floats();
        mesh.normals = r.Floats();
        mesh.uvs = r.Floats();
        mesh.colors = r.Floats();
        mesh.joints.resize(r.Count(4));
        // Clamps instead of cutting off high bits: 65536 becomes 65535, where a plain cast would
        // turn it into joint 0.
        for (auto& j : mesh.joints) j = uint16_t(std::min<uint32_t>(r.U32(), 0xFFFF));
        mesh.weights = r.Floats();
        // At least an index count and a material for each sub-mesh.
        for (uint32_t s = r.Count(8); r.ok() && s > 0; --s) {
            auto& list = mesh.submeshes.emplace_back(r.Count(4));
            for (auto& i : list) i = r.U32();
            mesh.materials.push_back(r.I32());
        }
        m.meshes.push_back(std::move(mesh));
    }
    // Name length and parent (8), ten floats of placement (40), mesh and skin (8) make 56.
    for (uint32_t n = r.Count(56); r.ok() && n > 0; --n) {
        ModelNode node;
        node.name = r.Str();
        node.parent = r.I32();
        for (float& v : node.position) v = r.F32();
        for (float& v : node.rotation) v = r.F32();
        for (float& v : node.scale) v = r.F32();
        node.mesh = r.I32();
        node.skin = r.I32();
        m.nodes.push_back(std::move(node));
    }
    for (uint32_t n = r.Count(8); r.ok() && n > 0; --n) {
        ModelSkin skin;
        skin.joints.resize(r.Count(4));
        for (auto& j : skin.joints) j = r.I32();
        skin.inverseBinds = r.Floats();
        m.skins.push_back(std::move(skin));
    }
    for (uint32_t n = r.Count(8); r.ok() && n > 0; --n) {
        ModelAnimation a;
        a.name = r.Str();
        // Node, packed path and step, and the lengths of the two arrays: 16 bytes for a channel
        // without keys.
        for (uint32_t c = r.Count(16); r.ok() && c > 0; --c) {
            ModelChannel ch;
            ch.node = r.I32();
            const uint32_t kind = r.U32();
            ch.path = uint8_t(kind & 0xFF);
            ch.step = uint8_t((kind >> 8) & 0xFF);
            ch.times = r.Floats();
            ch.values = r.Floats();
            a.channels.push_back(std::move(ch));
        }
        m.animations.push_back(std::move(a));
    }
    // One test covers the reads above; the checks below then see only completely read data.
    if (!r.ok()) return error = "a model cut short or with lying counts", false;
    // Every index must point at something that is there.
    for (const auto& mat : m.materials)
        if (mat.texture < -1 || mat.texture >= int32_t(m.textures.size()))
            return error = "a material's texture is missing", false;
    for (const auto& mesh : m.meshes) {
        // 12 position floats make 4 vertices, which then need 12 normal floats, 8 of uvs, 16 of
        // colours and 16 joints, unless those arrays are empty. Weights must match the joints in
        // number even when there are none.
        const size_t v = mesh.positions.size() / 3;
        if (mesh.positions.size() % 3 || (!mesh.normals.empty() && mesh.normals.size() != v * 3) ||
            (!mesh.uvs.empty() && mesh.uvs.size() != v * 2) ||
            (!mesh.colors.empty() && mesh.colors.size() != v * 4) ||
            (!mesh.joints.empty() && mesh.joints.size() != v * 4) ||
            mesh.weights.size() != mesh.joints.size())
            return error = "mesh " + mesh.name + " has arrays of different lengths", false;
        // The read loop pushed one material for each index list, so s is valid for both arrays.
        for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
            if (mesh.submeshes[s].size() % 3)
                return error = "a sub-mesh of no whole triangles", false;
            for (uint32_t i : mesh.submeshes[s])
                if (i >= v)
                    return error = "mesh " + mesh.name + " has an index beyond its vertices", false;
            if (mesh.materials[s] < -1 || mesh.materials[s] >= int32_t(m.materials.size()))
                return error = "a sub-mesh's material is missing", false;
        }
    }
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        // A parent must come before its child, so node 0 can only have -1 and the tree cannot
        // contain a loop. Nodes can thus be built in one pass from first to last.
        if (n.parent < -1 || n.parent >= int32_t(i))
            return error = "a node's parent is no earlier node", false;
        if (n.mesh < -1 || n.mesh >= int32_t(m.meshes.size()))
            return error = "a node's mesh is missing", false;
    }
    return true;
}

}  // namespace qv
