#include "navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "base/Error.h"

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t));

namespace Engine {
namespace {

constexpr int Nvp = NavMeshFile::MaxCorners;
constexpr unsigned short NoIndex = 0xFFFF;
constexpr int MaxCorridor = 4096;
constexpr int MaxNodes = 8192;
constexpr float WalkableClimb = 0.9f;

// Whether a point given to a query lies where the file's corners may (see MaxCoordinate).
bool Usable(const float* p) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(p[i]) <= NavMeshFile::MaxCoordinate)) return false;
    return true;
}

// Whether the polygon keeps its shape once its corners are on Detour's grid: distinct corners,
// an area, and convex (corners in a line pass). Corners closer than a cell fall together
// there, and Detour checks nothing of its polygons: it reads through null on a polygon without
// area, and its ray casts never end across one that is not convex.
bool KeepsShapeOnGrid(const std::vector<unsigned short>& verts, const std::vector<uint16_t>& c) {
    const size_t n = c.size();
    auto x = [&](size_t i) { return int64_t(verts[c[i % n] * 3]); };
    auto z = [&](size_t i) { return int64_t(verts[c[i % n] * 3 + 2]); };
    int64_t area = 0;
    bool left = false, right = false;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < i; ++k)
            if (x(k) == x(i) && z(k) == z(i)) return false;
        area += x(i) * z(i + 1) - x(i + 1) * z(i);
        const int64_t turn =
            (x(i + 1) - x(i)) * (z(i + 2) - z(i + 1)) - (z(i + 1) - z(i)) * (x(i + 2) - x(i + 1));
        left = left || turn > 0;
        right = right || turn < 0;
    }
    // Turning one way throughout is not enough: a star does too, but goes round twice, so its
    // edges change between running in +x and in -x more than twice.
    int reversals = 0;
    int64_t previous = 0;
    for (size_t i = 0; i < 2 * n; ++i) {
        const int64_t dx = x(i + 1) - x(i);
        if (dx == 0) continue;
        if (i >= n && previous != 0 && (dx > 0) != (previous > 0)) ++reversals;
        previous = dx;
    }
    return area != 0 && !(left && right) && reversals <= 2;
}

// Twice the signed area of the polygon on the grid.
int64_t GridArea(const std::vector<unsigned short>& verts, const std::vector<uint16_t>& c) {
    int64_t a = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        a += int64_t(verts[c[j] * 3]) * verts[c[i] * 3 + 2] -
             int64_t(verts[c[i] * 3]) * verts[c[j] * 3 + 2];
    return a;
}

// Each polygon edge shared by exactly two polygons joins them, when they lie on either side of
// it: with all polygons wound alike (Detour walks edges in the order Recast emits them), the two
// walk it in opposite directions. Two that walk it alike overlap, and a ray cast could go back
// and forth between them for ever, so that edge stays a border.
std::vector<unsigned short> Polys(const NavMeshFile& f, const std::vector<unsigned short>& verts) {
    std::vector<unsigned short> out(f.polygons.size() * 2 * Nvp, NoIndex);
    struct Side {
        int polygon, edge;
        bool upward;  // walked from the lower corner index to the higher
    };
    std::map<std::pair<int, int>, Side> open;
    for (size_t p = 0; p < f.polygons.size(); ++p) {
        auto corners = f.polygons[p].corners;
        if (GridArea(verts, corners) > 0) std::reverse(corners.begin(), corners.end());
        unsigned short* dst = &out[p * 2 * Nvp];
        for (size_t j = 0; j < corners.size(); ++j) dst[j] = corners[j];
        for (size_t j = 0; j < corners.size(); ++j) {
            int a = corners[j], b = corners[(j + 1) % corners.size()];
            auto key = std::minmax(a, b);
            auto it = open.find(key);
            if (it == open.end()) {
                open[key] = {int(p), int(j), a < b};
            } else if (it->second.polygon >= 0 && it->second.polygon != int(p)) {
                if (it->second.upward != (a < b)) {
                    auto [q, k, unused] = it->second;
                    dst[Nvp + j] = static_cast<unsigned short>(q);
                    out[q * 2 * Nvp + Nvp + k] = static_cast<unsigned short>(p);
                }
                it->second.polygon = -1;  // a third polygon on this edge stays a border
            }
        }
    }
    return out;
}

// The polygon nearest to a point among those a query visits, measured as Detour's own nearest
// search does: straight-line distance, except that a point over a polygon within climbing
// height is on it.
class NearestTo : public dtPolyQuery {
public:
    NearestTo(const dtNavMeshQuery& query, const float* point, float climb)
        : query_(query), point_(point), climb_(climb) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float on[3], diff[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], point_, on, &over);
            dtVsub(diff, point_, on);
            const float above = std::max(std::fabs(diff[1]) - climb_, 0.f);
            const float d = over ? above * above : dtVlenSqr(diff);
            if (d < best_) {
                best_ = d;
                ref = refs[i];
                dtVcopy(point, on);
            }
        }
    }
    dtPolyRef ref = 0;
    float point[3] = {};

private:
    const dtNavMeshQuery& query_;
    const float* point_;
    float climb_;
    float best_ = FLT_MAX;
};

}  // namespace

void NavMesh::DetourFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMesh::DetourFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}

NavMesh::NavMesh(const NavMeshFile& f)
    : filter_(std::make_unique<dtQueryFilter>()),
      corridor_(MaxCorridor),
      geometryVertices_(f.geometryVertices),
      geometryTriangles_(f.geometryTriangles),
      polygonCount_(int(f.polygons.size())) {
    if (f.polygons.empty()) throw FormatError("navigation file: no polygons");
    if (f.polygons.size() >= 0x8000) throw FormatError("navigation file: too many polygons");
    // Kinds in use, ascending, onto ids 0..63.
    idOfKind_.fill(-1);
    bool used[NavMeshFile::MaxAreaKind + 1] = {};
    for (auto& p : f.polygons) used[p.area] = true;
    int next = 0;
    for (int k = 0; k <= NavMeshFile::MaxAreaKind; ++k) {
        if (!used[k]) continue;
        if (next == DT_MAX_AREAS) throw FormatError("navigation file: more than 64 area kinds");
        kindOfId_[next] = uint8_t(k);
        idOfKind_[k] = int8_t(next++);
    }

    for (size_t i = 0; i < f.vertices.size(); i += 3)
        if (!Usable(&f.vertices[i]))
            throw FormatError("navigation file: a coordinate is beyond 1e15");
    // Detour stores corners on a grid of cells from the lower bound.
    float bmin[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, bmax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (size_t i = 0; i < f.vertices.size(); i += 3) {
        dtVmin(bmin, &f.vertices[i]);
        dtVmax(bmax, &f.vertices[i]);
    }
    const float cs = std::max(std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]) / 60000.f, 1e-3f);
    const float ch = std::max((bmax[1] - bmin[1]) / 60000.f, 1e-3f);
    if (!std::isfinite(cs * 60000.f) || !std::isfinite(ch * 60000.f))
        throw FormatError("navigation file: the mesh is too large");
    std::vector<unsigned short> verts(f.vertices.size());
    for (size_t i = 0; i < f.vertices.size(); i += 3) {
        verts[i] = static_cast<unsigned short>(std::lround((f.vertices[i] - bmin[0]) / cs));
        verts[i + 1] = static_cast<unsigned short>(std::lround((f.vertices[i + 1] - bmin[1]) / ch));
        verts[i + 2] = static_cast<unsigned short>(std::lround((f.vertices[i + 2] - bmin[2]) / cs));
    }
    for (auto& p : f.polygons)
        if (!KeepsShapeOnGrid(verts, p.corners))
            throw FormatError(
                "navigation file: a polygon is not convex or has no area at the mesh's resolution");
    auto polys = Polys(f, verts);
    std::vector<unsigned short> flags(f.polygons.size());
    std::vector<unsigned char> areas(f.polygons.size());
    for (size_t p = 0; p < f.polygons.size(); ++p) {
        flags[p] = f.polygons[p].flags;
        areas[p] = static_cast<unsigned char>(idOfKind_[f.polygons[p].area]);
    }

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = int(verts.size() / 3);
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = int(f.polygons.size());
    params.nvp = Nvp;
    params.walkableHeight = 2;
    params.walkableRadius = 0.5f;
    params.walkableClimb = WalkableClimb;
    dtVcopy(params.bmin, bmin);
    dtVcopy(params.bmax, bmax);
    params.bmax[1] += ch;  // Detour's bound tests are strict
    dtVcopy(bmin_, params.bmin);
    dtVcopy(bmax_, params.bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        throw FormatError("navigation file: the polygons make no mesh");
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw FormatError("navigation file: the mesh cannot be opened");
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), MaxNodes)))
        throw Error("navigation: no memory for queries");
}

NavMesh::~NavMesh() = default;

void NavMesh::SetAreaCost(int kind, float cost) {
    if (kind < 0 || kind > NavMeshFile::MaxAreaKind || idOfKind_[kind] < 0) return;
    if (!std::isfinite(cost) || cost < 0) return;
    filter_->setAreaCost(idOfKind_[kind], cost);
}

float NavMesh::AreaCost(int kind) const {
    if (kind < 0 || kind > NavMeshFile::MaxAreaKind || idOfKind_[kind] < 0) return 0;
    return filter_->getAreaCost(idOfKind_[kind]);
}

bool NavMesh::Nearest(const float* point, uint16_t flags, const float* halfExtents, float* out,
                      uint32_t& ref) {
    filter_->setIncludeFlags(flags);
    ref = 0;
    if (!Usable(point)) return false;
    float p[3] = {point[0], point[1], point[2]};
    float ext[3] = {std::fabs(halfExtents[0]), std::fabs(halfExtents[1]),
                    std::fabs(halfExtents[2])};
    if (!std::isfinite(ext[0]) || !std::isfinite(ext[1]) || !std::isfinite(ext[2])) return false;
    // A box wider than the whole range finds nothing more, and keeps Detour's sums finite.
    for (float& x : ext) x = std::min(x, 2 * NavMeshFile::MaxCoordinate);
    // Detour visits every tile cell the box covers, present or not, so a wide box around a
    // point far off would take for ever: the box is cut to the mesh's, and the nearest polygon
    // to the point itself is chosen among those in it.
    float centre[3], half[3];
    for (int i = 0; i < 3; ++i) {
        const float lo = std::max(p[i] - ext[i], bmin_[i]), hi = std::min(p[i] + ext[i], bmax_[i]);
        if (!(lo <= hi)) return false;
        centre[i] = lo + (hi - lo) / 2;
        half[i] = (hi - lo) / 2;
    }
    NearestTo nearest(*query_, p, WalkableClimb);
    if (dtStatusFailed(query_->queryPolygons(centre, half, filter_.get(), &nearest)) ||
        nearest.ref == 0)
        return false;
    dtVcopy(out, nearest.point);
    ref = nearest.ref;
    return true;
}

uint32_t NavMesh::KindOf(uint32_t ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return kindOfId_[poly->getArea()];
}

// The polygons from the one nearest start to the one nearest end; s and e become the points
// on them (e on the last polygon reached when the end cannot be).
int NavMesh::Corridor(const float* start, const float* end, uint16_t flags, float* s, float* e) {
    dtPolyRef from = 0, to = 0;
    if (!Nearest(start, flags, DefaultHalfExtents, s, from)) return 0;
    if (!Nearest(end, flags, DefaultHalfExtents, e, to)) return 0;
    int n = 0;
    if (dtStatusFailed(
            query_->findPath(from, to, s, e, filter_.get(), corridor_.data(), &n, MaxCorridor)) ||
        n == 0)
        return 0;
    if (corridor_[n - 1] != to) query_->closestPointOnPoly(corridor_[n - 1], e, e, nullptr);
    return n;
}

int NavMesh::FindPath(const float* start, const float* end, uint16_t flags, float* points,
                      uint32_t* areas, int maxPoints) {
    float s[3], e[3];
    int n = Corridor(start, end, flags, s, e);
    if (n == 0 || maxPoints <= 0) return 0;
    int count = 0;
    auto put = [&](const float* p, uint32_t ref) {
        if (count == maxPoints) return;
        dtVcopy(points + count * 3, p);
        areas[count++] = KindOf(ref);
    };
    put(s, corridor_[0]);
    for (int i = 1; i + 1 < n; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh_->getTileAndPolyByRef(corridor_[i], &tile, &poly))) break;
        float centre[3] = {0, 0, 0};
        for (int k = 0; k < poly->vertCount; ++k)
            dtVadd(centre, centre, &tile->verts[poly->verts[k] * 3]);
        dtVscale(centre, centre, 1.f / float(poly->vertCount));
        put(centre, corridor_[i]);
    }
    put(e, corridor_[n - 1]);
    return count;
}

int NavMesh::FindStraightPath(const float* start, const float* end, uint16_t flags, float* points,
                              uint32_t* areas, int maxPoints) {
    float s[3], e[3];
    int n = Corridor(start, end, flags, s, e);
    if (n == 0 || maxPoints <= 0) return 0;
    refs_.resize(size_t(maxPoints));
    int count = 0;
    query_->findStraightPath(s, e, corridor_.data(), n, points, nullptr, refs_.data(), &count,
                             maxPoints, 0);
    count = std::clamp(count, 0, maxPoints);
    for (int i = 0; i < count; ++i) areas[i] = KindOf(refs_[i] ? refs_[i] : corridor_[n - 1]);
    return count;
}

bool NavMesh::GetPolyArea(uint16_t flags, const float* point, float* onMesh, uint32_t& area) {
    dtPolyRef ref;
    if (!Nearest(point, flags, DefaultHalfExtents, onMesh, ref)) return false;
    area = KindOf(ref);
    return true;
}

bool NavMesh::Raycast(const float* start, const float* end, uint16_t flags, float& t, float* hit) {
    float s[3];
    dtPolyRef from;
    if (!Nearest(start, flags, DefaultHalfExtents, s, from)) return false;
    if (!Usable(end)) return false;
    float e[3] = {end[0], end[1], end[2]};
    float normal[3];
    int n = 0;
    t = FLT_MAX;
    if (dtStatusFailed(query_->raycast(from, s, e, filter_.get(), &t, normal, corridor_.data(), &n,
                                       MaxCorridor)) ||
        t > 1)
        return false;
    dtVlerp(hit, s, e, t);
    float h;
    if (n > 0 && dtStatusSucceed(query_->getPolyHeight(corridor_[n - 1], hit, &h))) hit[1] = h;
    return true;
}

bool NavMesh::RaycastMesh(const float* start, const float* end, float* hit) const {
    // Segment against each triangle, both faces; the nearest hit wins.
    float d[3];
    dtVsub(d, end, start);
    float best = FLT_MAX;
    const auto& v = geometryVertices_;
    for (size_t i = 0; i + 2 < geometryTriangles_.size(); i += 3) {
        const float* a = &v[geometryTriangles_[i] * 3];
        const float* b = &v[geometryTriangles_[i + 1] * 3];
        const float* c = &v[geometryTriangles_[i + 2] * 3];
        float e1[3], e2[3], p[3], q[3], o[3];
        dtVsub(e1, b, a);
        dtVsub(e2, c, a);
        dtVcross(p, d, e2);
        float det = dtVdot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1 / det;
        dtVsub(o, start, a);
        float u = dtVdot(o, p) * inv;
        if (u < 0 || u > 1) continue;
        dtVcross(q, o, e1);
        float w = dtVdot(d, q) * inv;
        if (w < 0 || u + w > 1) continue;
        float t = dtVdot(e2, q) * inv;
        if (t >= 0 && t <= 1 && t < best) best = t;
    }
    if (best == FLT_MAX) return false;
    dtVmad(hit, start, d, best);
    return true;
}

bool NavMesh::GetClosestPoint(uint16_t flags, const float* point, float* out,
                              const float* halfExtents) {
    dtPolyRef ref;
    return Nearest(point, flags, halfExtents ? halfExtents : DefaultHalfExtents, out, ref);
}

}  // namespace Engine
