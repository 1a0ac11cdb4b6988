#pragma once
// The navigation library's entry points. A handle names a mesh made by CreateNavMeshGame
// until FreeNavMeshGame; 0 and any other number name none, and a call on them does nothing
// and answers false, 0 or an empty result. Arrays carry their own length: a point is 3
// numbers, a path 255 points (765 numbers, 255 area kinds), the geometry as sized by
// GetGenGeomInfo; a shorter array raises Engine::ArgumentError before anything is written.
// Arrays passed by reference come back as further results.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class RecastGameDll {
public:
    static constexpr const char* NavMeshDLL = "RecastGame";
    static constexpr int MaxPathPoints = 255;

    // A damaged or empty file gives 0 (the reason is logged as a warning).
    static int64_t CreateNavMeshGame(const std::vector<uint8_t>& bytes, int32_t count);
    static void FreeNavMeshGame(int64_t handle);
    static void SetAreaCost(int64_t handle, int32_t area, float cost);
    static bool FindPath(int64_t handle, const std::vector<float>& start,
                         const std::vector<float>& end, uint16_t flags, QV_OUT int32_t& count,
                         std::vector<float>& points, std::vector<uint32_t>& areas);
    static bool FindStraightPath(int64_t handle, const std::vector<float>& start,
                                 const std::vector<float>& end, uint16_t flags,
                                 QV_OUT int32_t& count, std::vector<float>& points,
                                 std::vector<uint32_t>& areas);
    static void GetGenGeomInfo(int64_t handle, QV_OUT int32_t& vertexCount,
                               QV_OUT int32_t& triangleCount);
    static void GetGenGeom(int64_t handle, std::vector<float>& vertices,
                           std::vector<int32_t>& triangles);
    static bool GetPolyArea(int64_t handle, uint16_t flags, const std::vector<float>& point,
                            std::vector<float>& pointOut, QV_OUT uint32_t& area);
    static bool Raycast(int64_t handle, const std::vector<float>& start,
                        const std::vector<float>& end, uint16_t flags, QV_OUT float& hitParameter,
                        std::vector<float>& hitPoint);
    static bool RaycastMesh(int64_t handle, const std::vector<float>& start,
                            const std::vector<float>& end, std::vector<float>& point);
    static bool GetClosestPointEx(int64_t handle, uint16_t flags, const std::vector<float>& point,
                                  std::vector<float>& pointOut,
                                  const std::vector<float>& halfExtents);
    static bool GetClosestPoint(int64_t handle, uint16_t flags, const std::vector<float>& point,
                                std::vector<float>& pointOut);

    // The same calls on raw buffers, for the map manager's reused arrays.
    QV_HIDDEN QV_NOSLOT static int FindPathInto(int64_t handle, bool straight, const float* start,
                                                const float* end, uint16_t flags, float* points,
                                                uint32_t* areas);
    // How many meshes are open.
    QV_HIDDEN static int OpenCount();
};

}  // namespace QVGame
