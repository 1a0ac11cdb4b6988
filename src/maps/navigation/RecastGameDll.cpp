/*
 * Keeps the open navigation meshes in one table for the whole process and answers path, raycast,
 * area and geometry queries on them by number. Each query looks its handle up and forwards to the
 * mesh it finds. The versions taking vectors check the lengths themselves, because the mesh is
 * handed bare pointers. Both path searches run through PathCall to FindPathInto, which raw-buffer
 * callers can also use directly. CreateNavMeshGame comes first, since a usable handle comes only
 * from there.
 */
#include "maps/navigation/RecastGameDll.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/Error.h"
#include "base/Log.h"
#include "navigation/NavMesh.h"

namespace QVGame {
namespace {

// Handles are numbers from a counter that never repeats, so a freed or made-up handle finds
// nothing instead of freed memory.
struct Meshes {
    // The table owns the meshes: erasing an entry destroys its mesh.
    std::map<int64_t, std::unique_ptr<Engine::NavMesh>> open;
    // Starts at 1 so that 0 stays free as CreateNavMeshGame's answer for failure.
    int64_t next = 1;
};

// Built on the first call, so the table exists whenever it is asked for, even during static
// initialisation.
Meshes& Open() {
    static Meshes m;
    return m;
}

// The pointer is borrowed: it ends with FreeNavMeshGame on the same handle, so use it within one
// call and do not keep it. Opening other meshes does not move it, as the map holds pointers to
// them.
Engine::NavMesh* Find(int64_t handle) {
    auto& open = Open().open;
    auto it = open.find(handle);
    return it == open.end() ? nullptr : it->second.get();
}

// Only a shorter array raises; a longer one passes. Need(2, 3, "Raycast", "start") raises
// "RecastGameDll.Raycast: start needs 3 numbers, has 2".
void Need(size_t have, size_t need, const char* member, const char* array) {
    if (have < need)
        throw Engine::ArgumentError(std::string("RecastGameDll.") + member + ": " + array +
                                    " needs " + std::to_string(need) + " numbers, has " +
                                    std::to_string(have));
}

constexpr size_t PathFloats = RecastGameDll::MaxPathPoints * 3;

// `member` serves only the error text, so that it names the public method called. A false answer
// covers both an unknown handle and a search that gave no points; `count` is 0 or less then.
bool PathCall(const char* member, bool straight, int64_t handle, const std::vector<float>& start,
              const std::vector<float>& end, uint16_t flags, int32_t& count,
              std::vector<float>& points, std::vector<uint32_t>& areas) {
    Need(start.size(), 3, member, "start");
    Need(end.size(), 3, member, "end");
    // Full size is required even for a short path, because FindPathInto tells the mesh it may fill
    // MaxPathPoints entries and not how long these vectors are.
    Need(points.size(), PathFloats, member, "points");
    Need(areas.size(), RecastGameDll::MaxPathPoints, member, "areas");
    count = RecastGameDll::FindPathInto(handle, straight, start.data(), end.data(), flags,
                                        points.data(), areas.data());
    return count > 0;
}

}  // namespace

int64_t RecastGameDll::CreateNavMeshGame(const std::vector<uint8_t>& bytes, int32_t count) {
    // With 100 bytes, a count of 40 reads 40 and a count of 500 reads 100. A negative count
    // becomes 0 before the cast, which would otherwise turn it into a huge size.
    size_t n = std::min(bytes.size(), size_t(std::max(count, 0)));
    // Only a format error becomes 0; any other exception passes on to the caller.
    try {
        auto mesh = std::make_unique<Engine::NavMesh>(
            Engine::NavMeshFile::Parse(qv::ByteView(bytes.data(), n)));
        auto& m = Open();
        // Parsing is over by now, so a file that fails uses up no number.
        m.open[m.next] = std::move(mesh);
        return m.next++;
    } catch (const Engine::FormatError& e) {
        qv::LogWarning(e.what());
        return 0;
    }
}

void RecastGameDll::FreeNavMeshGame(int64_t handle) {
    // Erasing an absent key does nothing, so a second free of the same handle has no effect.
    Open().open.erase(handle);
}

void RecastGameDll::SetAreaCost(int64_t handle, int32_t area, float cost) {
    if (auto* m = Find(handle)) m->SetAreaCost(area, cost);
}

// Nothing is measured here: the caller must supply 3 floats each for `start` and `end`, and
// full-size `points` and `areas`.
int RecastGameDll::FindPathInto(int64_t handle, bool straight, const float* start, const float* end,
                                uint16_t flags, float* points, uint32_t* areas) {
    auto* m = Find(handle);
    if (!m) return 0;
    return straight ? m->FindStraightPath(start, end, flags, points, areas, MaxPathPoints)
                    : m->FindPath(start, end, flags, points, areas, MaxPathPoints);
}

int RecastGameDll::OpenCount() {
    return int(Open().open.size());
}

bool RecastGameDll::FindPath(int64_t handle, const std::vector<float>& start,
                             const std::vector<float>& end, uint16_t flags, int32_t& count,
                             std::vector<float>& points, std::vector<uint32_t>& areas) {
    return PathCall("FindPath", false, handle, start, end, flags, count, points, areas);
}

bool RecastGameDll::FindStraightPath(int64_t handle, const std::vector<float>& start,
                                     const std::vector<float>& end, uint16_t flags, int32_t& count,
                                     std::vector<float>& points, std::vector<uint32_t>& areas) {
    return PathCall("FindStraightPath", true, handle, start, end, flags, count, points, areas);
}

void RecastGameDll::GetGenGeomInfo(int64_t handle, int32_t& vertexCount, int32_t& triangleCount) {
    // Cleared before the lookup, so an unknown handle does not leave the caller's old counts
    // standing.
    vertexCount = triangleCount = 0;
    if (auto* m = Find(handle)) {
        // The geometry arrays are flat, three numbers to an entry: 12 floats are 4 vertices.
        vertexCount = int32_t(m->geometryVertices().size() / 3);
        triangleCount = int32_t(m->geometryTriangles().size() / 3);
    }
}

void RecastGameDll::GetGenGeom(int64_t handle, std::vector<float>& vertices,
                               std::vector<int32_t>& triangles) {
    auto* m = Find(handle);
    // Leaves before the length checks, since the sizes needed come from the mesh itself.
    if (!m) return;
    // Lengths are in single numbers, so a caller multiplies GetGenGeomInfo's counts by 3. Both
    // checks precede both copies; a short `triangles` must not leave `vertices` already
    // overwritten.
    Need(vertices.size(), m->geometryVertices().size(), "GetGenGeom", "vertices");
    Need(triangles.size(), m->geometryTriangles().size(), "GetGenGeom", "triangles");
    std::copy(m->geometryVertices().begin(), m->geometryVertices().end(), vertices.begin());
    std::copy(m->geometryTriangles().begin(), m->geometryTriangles().end(), triangles.begin());
}

bool RecastGameDll::GetPolyArea(int64_t handle, uint16_t flags, const std::vector<float>& point,
                                std::vector<float>& pointOut, uint32_t& area) {
    // Set ahead of the checks, so it is 0 even when one of them raises.
    area = 0;
    Need(point.size(), 3, "GetPolyArea", "point");
    Need(pointOut.size(), 3, "GetPolyArea", "pointOut");
    auto* m = Find(handle);
    return m && m->GetPolyArea(flags, point.data(), pointOut.data(), area);
}

bool RecastGameDll::Raycast(int64_t handle, const std::vector<float>& start,
                            const std::vector<float>& end, uint16_t flags, float& hitParameter,
                            std::vector<float>& hitPoint) {
    hitParameter = 0;
    Need(start.size(), 3, "Raycast", "start");
    Need(end.size(), 3, "Raycast", "end");
    Need(hitPoint.size(), 3, "Raycast", "hitPoint");
    auto* m = Find(handle);
    return m && m->Raycast(start.data(), end.data(), flags, hitParameter, hitPoint.data());
}

bool RecastGameDll::RaycastMesh(int64_t handle, const std::vector<float>& start,
                                const std::vector<float>& end, std::vector<float>& point) {
    Need(start.size(), 3, "RaycastMesh", "start");
    Need(end.size(), 3, "RaycastMesh", "end");
    Need(point.size(), 3, "RaycastMesh", "point");
    auto* m = Find(handle);
    return m && m->RaycastMesh(start.data(), end.data(), point.data());
}

bool RecastGameDll::GetClosestPointEx(int64_t handle, uint16_t flags,
                                      const std::vector<float>& point, std::vector<float>& pointOut,
                                      const std::vector<float>& halfExtents) {
    Need(point.size(), 3, "GetClosestPointEx", "point");
    Need(pointOut.size(), 3, "GetClosestPointEx", "pointOut");
    Need(halfExtents.size(), 3, "GetClosestPointEx", "halfExtents");
    auto* m = Find(handle);
    return m && m->GetClosestPoint(flags, point.data(), pointOut.data(), halfExtents.data());
}

bool RecastGameDll::GetClosestPoint(int64_t handle, uint16_t flags, const std::vector<float>& point,
                                    std::vector<float>& pointOut) {
    Need(point.size(), 3, "GetClosestPoint", "point");
    Need(pointOut.size(), 3, "GetClosestPoint", "pointOut");
    auto* m = Find(handle);
    // Shares the mesh method with GetClosestPointEx, but passes null in place of the caller's half
    // extents.
    return m && m->GetClosestPoint(flags, point.data(), pointOut.data(), nullptr);
}

}  // namespace QVGame
