#pragma once
// A loaded navigation mesh: our checked file turned into Detour's data, with one query object
// and one filter. Area kinds (0 to 127) map onto Detour's 64 area ids in ascending order of the
// kinds in use; a file using more than 64 kinds is refused. Flags are the 16-bit filter of the
// polygons a query may enter (a polygon passes when its flags share a bit with them).
//
// Points are 3 floats. Path outputs take the caller's buffers and write at most maxPoints
// points (3 floats each) and as many area kinds; the count is returned, 0 when no path was
// found. Not thread-safe: one query runs at a time.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "navigation/NavMeshFile.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

class NavMesh {
public:
    // Raises FormatError when the polygons cannot be made into Detour's data.
    explicit NavMesh(const NavMeshFile& file);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Later searches pay cost per unit travelled in that kind; a kind not in use, a negative
    // or non-finite cost changes nothing (a negative cost could keep the search from ending).
    void SetAreaCost(int kind, float cost);
    float AreaCost(int kind) const;

    // The corridor of polygons: the start, the centre of each polygon between, the end.
    int FindPath(const float* start, const float* end, uint16_t flags, float* points,
                 uint32_t* areas, int maxPoints);
    // The same corridor pulled straight: the start, each corner, the end.
    int FindStraightPath(const float* start, const float* end, uint16_t flags, float* points,
                         uint32_t* areas, int maxPoints);
    // The area kind of the polygon nearest to the point, and the point on it.
    bool GetPolyArea(uint16_t flags, const float* point, float* onMesh, uint32_t& area);
    // Walks the mesh from start toward end; true with the fraction t and the point where an
    // edge stops it, false when it reaches end (or when start is not near the mesh).
    bool Raycast(const float* start, const float* end, uint16_t flags, float& t, float* hit);
    // The first point where the segment meets the geometry's triangles.
    bool RaycastMesh(const float* start, const float* end, float* hit) const;
    // The nearest point of a polygon inside the box of the half extents (the default box when
    // halfExtents is null).
    bool GetClosestPoint(uint16_t flags, const float* point, float* out, const float* halfExtents);

    const std::vector<float>& geometryVertices() const { return geometryVertices_; }
    const std::vector<uint32_t>& geometryTriangles() const { return geometryTriangles_; }
    int polygonCount() const { return polygonCount_; }

    static constexpr float DefaultHalfExtents[3] = {2, 4, 2};

private:
    bool Nearest(const float* point, uint16_t flags, const float* halfExtents, float* out,
                 uint32_t& ref);
    uint32_t KindOf(uint32_t ref) const;
    int Corridor(const float* start, const float* end, uint16_t flags, float* s, float* e);

    struct DetourFree {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
    };
    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::array<int8_t, NavMeshFile::MaxAreaKind + 1> idOfKind_{};
    std::array<uint8_t, 64> kindOfId_{};
    std::vector<uint32_t> corridor_;  // Detour's 32-bit polygon references
    std::vector<uint32_t> refs_;
    std::vector<float> geometryVertices_;
    std::vector<uint32_t> geometryTriangles_;
    int polygonCount_ = 0;
    float bmin_[3] = {}, bmax_[3] = {};  // the box of the polygons' corners
};

}  // namespace Engine
