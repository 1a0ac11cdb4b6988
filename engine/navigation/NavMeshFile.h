#pragma once
// The navigation file (".navm"): walkable convex polygons, each with an area kind (0 to 127)
// and a 16-bit flag set, and the triangle geometry they were made from. Little-endian:
//
//   "QVNM", u32 version 1
//   u32 vertex count, 3 floats each
//   u32 polygon count (at most 32767), each: u8 corner count (3 to 6), u8 area kind, u16 flags, u16
//   corners u32 geometry vertex count, 3 floats each; u32 triangle count, 3 u32 vertex indices each
//
// Parse checks every count against the bytes that are there, every index against its table,
// every coordinate for being finite and within MaxCoordinate, and every polygon for distinct
// corners and a non-zero area, and raises Engine::FormatError otherwise; nothing after the end
// is allowed.
#include <cstdint>
#include <vector>

#include "base/Bytes.h"

namespace Engine {

struct NavPolygon {
    std::vector<uint16_t> corners;
    uint8_t area = 1;
    uint16_t flags = 1;
};

struct NavMeshFile {
    static constexpr uint32_t Version = 1;
    static constexpr int MaxCorners = 6;
    static constexpr int MaxAreaKind = 127;
    // Squared distances between points this far out still fit a float: Detour compares them,
    // and reads through null when every one has overflowed.
    static constexpr float MaxCoordinate = 1e15f;

    std::vector<float> vertices;  // x, y, z of each polygon corner
    std::vector<NavPolygon> polygons;
    std::vector<float> geometryVertices;
    std::vector<uint32_t> geometryTriangles;

    static NavMeshFile Parse(qv::ByteView bytes);
    qv::Bytes Write() const;
};

}  // namespace Engine
