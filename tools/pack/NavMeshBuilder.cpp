/*
 * Flattens the meshes of a glTF scene into one triangle list, has Recast find the walkable surface
 * and writes it as navigation polygons. ReadSoup loads the model and walks its nodes through
 * AddNode and AddPrimitive, which append world-space triangles to a shared Soup. BuildNavMesh then
 * swaps the area kinds for small Recast ids, runs the voxel steps in their fixed order and swaps
 * the ids back. Everything stays in glTF's frame until the output, where z is negated for polygons
 * and source geometry alike. Problems found along the way end in Fail, which raises PackError with
 * the path in front.
 */
#include "NavMeshBuilder.h"

#include <Recast.h>
#include <tiny_gltf.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "PackWriter.h"
#include "navigation/NavMeshFile.h"

namespace qvpack {
namespace {

// Triangles of all primitives together. `verts` holds three floats a vertex and `tris` three
// vertex numbers a triangle, so `kinds` is a third as long as `tris`.
struct Soup {
    std::vector<float> verts;  // glTF frame
    std::vector<int> tris;
    std::vector<int> kinds;  // per triangle
    // Kept by kind and not by triangle, because a polygon comes back from Recast with nothing but
    // its area id.
    std::map<int, uint16_t> flagsOfKind;
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw PackError(path + ": " + why);
}

// A fractional number is cut towards zero, so 3.7 reads as 3. A missing key or a value that is not
// a number gives the fallback.
int ExtraInt(const tinygltf::Value& extras, const char* key, int fallback) {
    if (!extras.IsObject() || !extras.Has(key)) return fallback;
    const auto& v = extras.Get(key);
    if (v.IsInt()) return v.Get<int>();
    if (v.IsNumber()) return int(v.GetNumberAsDouble());
    return fallback;
}

// The bytes of an accessor's element i, checked against its view and buffer.
const unsigned char* Element(const std::string& path, const tinygltf::Model& m,
                             const tinygltf::Accessor& a, size_t i, size_t size) {
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size())
        Fail(path, "an accessor has no buffer view");
    const auto& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size())
        Fail(path, "a buffer view has no buffer");
    const auto& data = m.buffers[size_t(view.buffer)].data;
    // A stride of 0 means tightly packed: element 2 of 12-byte positions then starts 24 bytes
    // after the accessor's offset.
    const size_t stride = view.byteStride ? view.byteStride : size;
    const size_t at = a.byteOffset + i * stride;
    // Both ends are checked: the element within its view, and the view within its buffer. `size`
    // has to match the component type the caller is about to read. The result may be unaligned,
    // which is why wider values are copied out with memcpy.
    if (at + size > view.byteLength || view.byteOffset + view.byteLength > data.size())
        Fail(path, "an accessor runs past its buffer");
    return data.data() + view.byteOffset + at;
}

// A full matrix takes precedence over separate parts. Both glTF and glm store it column by column,
// so it is copied straight across.
glm::mat4 Local(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(n.matrix[size_t(i)]);
        return m;
    }
    glm::mat4 t(1), r(1), s(1);
    if (n.translation.size() == 3)
        t = glm::translate(glm::mat4(1),
                           glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores x, y, z, w, while this glm constructor takes w first.
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(glm::quat(float(n.rotation[3]), float(n.rotation[0]),
                                     float(n.rotation[1]), float(n.rotation[2])));
    if (n.scale.size() == 3)
        s = glm::scale(glm::mat4(1), glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    // Scale applies first, then rotation, then translation, as glTF defines it. Parts the node
    // leaves out are identity.
    return t * r * s;
}

void AddPrimitive(const std::string& path, const tinygltf::Model& m, const tinygltf::Primitive& p,
                  const glm::mat4& world, Soup& soup) {
    // -1 stands for a mode that was not set, which glTF defines as triangles. Points, lines,
    // strips and fans are passed over without an error, as are primitives without positions.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;
    auto pos = p.attributes.find("POSITION");
    if (pos == p.attributes.end()) return;
    if (pos->second < 0 || size_t(pos->second) >= m.accessors.size())
        Fail(path, "a position accessor is missing");
    const auto& pa = m.accessors[size_t(pos->second)];
    if (pa.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || pa.type != TINYGLTF_TYPE_VEC3)
        Fail(path, "positions must be 3 floats");
    int kind = 1, flags = 1;
    if (p.material >= 0 && size_t(p.material) < m.materials.size()) {
        kind = ExtraInt(m.materials[size_t(p.material)].extras, "area", 1);
        flags = ExtraInt(m.materials[size_t(p.material)].extras, "flags", 1);
    }
    // Checked before the narrowing to 16 and 8 bits further on, which would otherwise silently
    // change the values.
    if (kind < 0 || kind > Engine::NavMeshFile::MaxAreaKind || flags < 0 || flags > 0xFFFF)
        Fail(path, "an area kind is 0 to 127 and flags 0 to 65535");
    // Number of the primitive's first vertex in the soup, taken before any are added. With 8
    // vertices already there, its index 2 becomes 10.
    const int base = int(soup.verts.size() / 3);
    // Positions are stored in world space, so a mesh used by two nodes is added twice, once for
    // each placement.
    for (size_t i = 0; i < pa.count; ++i) {
        float v[3];
        std::memcpy(v, Element(path, m, pa, i, 12), 12);
        glm::vec4 w = world * glm::vec4(v[0], v[1], v[2], 1);
        soup.verts.insert(soup.verts.end(), {w.x, w.y, w.z});
    }
    std::vector<int> idx;
    if (p.indices >= 0) {
        if (size_t(p.indices) >= m.accessors.size()) Fail(path, "an index accessor is missing");
        const auto& ia = m.accessors[size_t(p.indices)];
        for (size_t i = 0; i < ia.count; ++i) {
            uint32_t v = 0;
            switch (ia.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *Element(path, m, ia, i, 1);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, Element(path, m, ia, i, 2), 2);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&v, Element(path, m, ia, i, 4), 4);
                    break;
                default:
                    Fail(path, "indices must be unsigned integers");
            }
            // Compared with this primitive's own vertex count, since a larger index would, once
            // `base` is added, point into another primitive or past the end.
            if (v >= pa.count) Fail(path, "an index is out of range");
            idx.push_back(base + int(v));
        }
    } else {
        // Without indices the vertices are used in order, three to a triangle.
        for (size_t i = 0; i < pa.count; ++i) idx.push_back(base + int(i));
    }
    // One or two indices left over at the end are dropped: 7 indices make 2 triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        soup.tris.insert(soup.tris.end(), {idx[i], idx[i + 1], idx[i + 2]});
        soup.kinds.push_back(kind);
    }
    // The first primitive of a kind decides its flags: if kind 3 comes with flags 2 and later with
    // flags 4, all its polygons get 2.
    soup.flagsOfKind.emplace(kind, uint16_t(flags));
}

void AddNode(const std::string& path, const tinygltf::Model& m, int index, const glm::mat4& parent,
             Soup& soup, int depth) {
    // The depth limit stops a node that is its own descendant from recursing forever. Roots are at
    // depth 0, so 65 levels are accepted.
    if (index < 0 || size_t(index) >= m.nodes.size() || depth > 64)
        Fail(path, "a node reference is out of range or nested without end");
    const auto& n = m.nodes[size_t(index)];
    const glm::mat4 world = parent * Local(n);
    if (n.mesh >= 0 && size_t(n.mesh) < m.meshes.size())
        for (const auto& p : m.meshes[size_t(n.mesh)].primitives)
            AddPrimitive(path, m, p, world, soup);
    // Children get this node's world matrix, so transforms accumulate down the tree.
    for (int c : n.children) AddNode(path, m, c, world, soup, depth + 1);
}

Soup ReadSoup(const std::string& path) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    // The ending is compared by exact case; any other name is read as JSON text.
    const bool binary = path.size() > 4 && path.substr(path.size() - 4) == ".glb";
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                     : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) Fail(path, err.empty() ? "not a glTF file" : err);
    Soup soup;
    // A file that names no default scene uses its first one.
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (size_t(scene) < model.scenes.size()) {
        for (int n : model.scenes[size_t(scene)].nodes)
            AddNode(path, model, n, glm::mat4(1), soup, 0);
    } else {
        for (size_t n = 0; n < model.nodes.size(); ++n)
            AddNode(path, model, int(n), glm::mat4(1), soup, 0);
    }
    return soup;
}

}  // namespace

qv::Bytes BuildNavMesh(const std::string& path) {
    Soup soup = ReadSoup(path);
    if (soup.tris.empty()) Fail(path, "no triangles");

    // Recast keeps 63 walkable area ids; the kinds in use map onto them.
    std::map<int, unsigned char> idOfKind;
    // Maps ids back to kinds. Id 0 is Recast's unwalkable area and stays kind 0.
    std::vector<int> kindOfId(64, 0);
    for (int k : soup.kinds) {
        // Ids are given from 1 in order of first appearance: kinds 5, 1, 5 give 5 the id 1 and 1
        // the id 2. Kind 0 gets none, as it is not walkable.
        if (k == 0 || idOfKind.count(k)) continue;
        if (idOfKind.size() == 63) Fail(path, "more than 63 area kinds");
        unsigned char id = static_cast<unsigned char>(idOfKind.size() + 1);
        idOfKind[k] = id;
        kindOfId[id] = k;
    }

    rcConfig cfg{};
    cfg.cs = 0.3f;
    cfg.ch = 0.2f;
    cfg.walkableSlopeAngle = 45;
    // Sizes turn into whole cells, rounded to the strict side: height 2 / 0.2 is 10 cells, climb
    // 0.9 / 0.2 = 4.5 goes down to 4, and radius 0.5 / 0.3 = 1.67 goes up to 2. In effect the
    // character climbs 0.8 and keeps 0.6 from walls.
    cfg.walkableHeight = int(std::ceil(2.0f / cfg.ch));
    cfg.walkableClimb = int(std::floor(0.9f / cfg.ch));
    cfg.walkableRadius = int(std::ceil(0.5f / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: 64 cells of 0.3 by 0.3 are 5.76 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = Engine::NavMeshFile::MaxCorners;
    const int nv = int(soup.verts.size() / 3), nt = int(soup.tris.size() / 3);
    // The grid size is computed from these bounds, so they come first.
    rcCalcBounds(soup.verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // With false, Recast's logging and timers are off; failures show only in the return values
    // tested below.
    rcContext ctx(false);
    // Objects from rcAlloc functions must go back through the matching rcFree function. The
    // overloads let one deleter serve all four types.
    struct Free {
        void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
        void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
        void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
        void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    };
    std::unique_ptr<rcHeightfield, Free> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        Fail(path, "the mesh is too large to voxelise");
    std::vector<unsigned char> areas(size_t(nt), 0);
    // Marks only triangles within the slope limit and leaves the others at 0. The loop after it
    // replaces each mark with the id of the triangle's kind, so steep triangles stay unwalkable
    // whatever their material says.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(),
                            nt, areas.data());
    for (int t = 0; t < nt; ++t)
        if (areas[size_t(t)])
            areas[size_t(t)] = soup.kinds[size_t(t)] ? idOfKind[soup.kinds[size_t(t)]] : 0;
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb))
        Fail(path, "the triangles cannot be voxelised");
    // Order matters: this filter can make spans walkable again, so the ledge filter has to run
    // after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    std::unique_ptr<rcCompactHeightfield, Free> chf(rcAllocCompactHeightfield());
    std::unique_ptr<rcContourSet, Free> cset(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, Free> pmesh(rcAllocPolyMesh());
    // The || chain runs the steps in order and stops at the first failure. Each one needs the
    // result before it: erosion shrinks the compact field by the character's radius, the distance
    // field feeds the regions, the regions give contours and the contours polygons.
    if (!chf || !cset || !pmesh ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        Fail(path, "the walkable surface cannot be made into polygons");
    if (pmesh->npolys == 0) Fail(path, "no walkable surface");

    // Into the engine's frame: z negated.
    Engine::NavMeshFile f;
    // Recast's vertices are whole cells counted from bmin. With bmin at the origin, {10, 5, 20}
    // becomes x 3, y 1, z -6.
    for (int i = 0; i < pmesh->nverts; ++i) {
        const unsigned short* v = &pmesh->verts[i * 3];
        f.vertices.insert(f.vertices.end(),
                          {pmesh->bmin[0] + v[0] * pmesh->cs, pmesh->bmin[1] + v[1] * pmesh->ch,
                           -(pmesh->bmin[2] + v[2] * pmesh->cs)});
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Each polygon takes 2 x nvp entries: its corners, then its neighbours, which are not used
        // here. With nvp 6, polygon 2 starts at entry 24.
        const unsigned short* p = &pmesh->polys[i * 2 * pmesh->nvp];
        Engine::NavPolygon poly;
        // Polygons with fewer corners than nvp are padded with RC_MESH_NULL_IDX, which ends the
        // list early.
        for (int j = 0; j < pmesh->nvp && p[j] != RC_MESH_NULL_IDX; ++j)
            poly.corners.push_back(p[j]);
        // The mask keeps the index within the 64 entries of kindOfId.
        const int kind = kindOfId[pmesh->areas[i] & 63];
        poly.area = uint8_t(kind);
        poly.flags = soup.flagsOfKind[kind];
        f.polygons.push_back(std::move(poly));
    }
    // The source triangles go in as well, at full precision and including unwalkable ones.
    // Vertices keep their order, so the triangle indices carry over unchanged.
    for (size_t i = 0; i < soup.verts.size(); i += 3)
        f.geometryVertices.insert(f.geometryVertices.end(),
                                  {soup.verts[i], soup.verts[i + 1], -soup.verts[i + 2]});
    for (int t : soup.tris) f.geometryTriangles.push_back(uint32_t(t));
    auto bytes = f.Write();
    Engine::NavMeshFile::Parse(bytes);  // what the client will refuse is refused here
    return bytes;
}

}  // namespace qvpack
