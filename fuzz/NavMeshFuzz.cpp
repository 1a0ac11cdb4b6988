// The navigation file (".navm"): parsed, written again (which must give the same bytes, as
// nothing after the end is allowed), made into Detour's data, and asked for paths between its
// own corners, as a map would ask once loaded.
#include <cmath>

#include "Fuzz.h"
#include "base/Error.h"
#include "navigation/NavMesh.h"

namespace qvfuzz {
namespace {

using Engine::NavMesh;
using Engine::NavMeshFile;

void Ask(NavMesh& mesh, const float* a, const float* b) {
    constexpr int kMax = 64;
    float points[kMax * 3];
    uint32_t areas[kMax];
    for (int n : {mesh.FindPath(a, b, 0xFFFF, points, areas, kMax),
                  mesh.FindStraightPath(a, b, 0xFFFF, points, areas, kMax)}) {
        Check(n >= 0 && n <= kMax, "a path fits the caller's buffer");
        for (int i = 0; i < n * 3; ++i) Check(std::isfinite(points[i]), "path points are finite");
    }
    float on[3], hit[3], t = 0;
    uint32_t area = 0;
    if (mesh.GetPolyArea(0xFFFF, a, on, area)) Check(area <= 127, "an area kind is below 128");
    mesh.Raycast(a, b, 0xFFFF, t, hit);
    mesh.RaycastMesh(a, b, hit);
    mesh.GetClosestPoint(0xFFFF, b, on, nullptr);
}

void Feed(qv::ByteView input) {
    NavMeshFile file;
    try {
        file = NavMeshFile::Parse(input);
    } catch (const Engine::FormatError&) {
        return;
    }
    const qv::Bytes again = file.Write();
    Check(qv::Bytes(input.begin(), input.end()) == again, "a parsed file writes the same bytes");
    try {
        NavMesh mesh(file);
        const float* v = file.vertices.data();
        const size_t n = file.vertices.size() / 3;
        Ask(mesh, v, v + (n - 1) * 3);
        const float outside[3] = {9e14f, -9e14f, 9e14f};
        Ask(mesh, outside, v);
        // A box far wider than the mesh, and a point past the range a file may use.
        const float wide[3] = {1e30f, 1e30f, 1e30f}, beyond[3] = {1e30f, 0, 0};
        float on[3];
        mesh.GetClosestPoint(0xFFFF, outside, on, wide);
        Ask(mesh, v, beyond);
    } catch (const Engine::FormatError&) {
    }
}

std::vector<qv::Bytes> Seeds() {
    // Two squares side by side, one of another kind, over a ground of two triangles.
    NavMeshFile f;
    f.vertices = {0, 0, 0, 0, 0, 4, 4, 0, 4, 4, 0, 0, 8, 0, 4, 8, 0, 0};
    f.polygons = {{{0, 1, 2, 3}, 1, 1}, {{3, 2, 4, 5}, 2, 3}};
    f.geometryVertices = {0, 0, 0, 0, 0, 4, 8, 0, 4, 8, 0, 0};
    f.geometryTriangles = {0, 1, 2, 0, 2, 3};
    NavMeshFile g;
    g.vertices = {0, 0, 0, 1, 0, 2, 2, 1, 0};
    g.polygons = {{{0, 1, 2}, 0, 1}};
    return {f.Write(), g.Write()};
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("NavMesh", qvfuzz::Feed, qvfuzz::Seeds);
