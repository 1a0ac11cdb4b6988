// Navmesh/ packed: a glTF floor becomes a navigation file that the client's library opens,
// with the area kinds and flags its materials name and the engine's handedness; bad meshes stop
// the packer naming the file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "NavMeshBuilder.h"
#include "PackWriter.h"
#include "base/Base64.h"
#include "base/File.h"
#include "maps/navigation/RecastGameDll.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Rectangles on the ground, given in the engine's frame (x, z from, x, z to).
struct Rect {
    // x0 < x1 and z0 < z1 are expected; swapping one pair would reverse the winding that Gltf()
    // builds.
    float x0, z0, x1, z1;
};

// Each group of rectangles is one primitive with its own material extras.
std::string Gltf(const std::vector<std::pair<std::vector<Rect>, std::string>>& groups) {
    // Group g becomes view, accessor, mesh, material and node number g. That shared index is what
    // ties a group's triangles to its own extras, so each list must get exactly one entry per
    // group.
    std::vector<float> floats;
    std::string accessors, views, meshes, materials;
    size_t offset = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        size_t start = floats.size();
        for (auto r : groups[g].first) {
            // glTF's z is the engine's negated; counter-clockwise seen from above there.
            float a = -r.z1, b = -r.z0;
            // Two triangles. For {0, 0, 20, 6}, a is -6 and b is 0; the first runs (0, 0, -6), (0,
            // 0, 0), (20, 0, -6). Its edges (0, 0, 6) and (20, 0, 0) have the cross product (0,
            // 120, 0), so it faces up and counts as floor.
            float tri[18] = {r.x0, 0, a, r.x0, 0, b, r.x1, 0, a,
                             r.x1, 0, a, r.x0, 0, b, r.x1, 0, b};
            floats.insert(floats.end(), tri, tri + 18);
        }
        // Three floats a vertex and 12 bytes each. In Level() the first group has two rectangles,
        // so 12 vertices and 144 bytes, and the second group starts at offset 144 with 72 bytes.
        size_t count = (floats.size() - start) / 3, bytes = count * 12;
        const char* sep = g ? "," : "";
        views += sep + std::string(R"({"buffer":0,"byteOffset":)") + std::to_string(offset) +
                 R"(,"byteLength":)" + std::to_string(bytes) + "}";
        accessors += sep + std::string(R"({"bufferView":)") + std::to_string(g) +
                     R"(,"componentType":5126,"type":"VEC3","count":)" + std::to_string(count) +
                     "}";
        meshes += sep + std::string(R"({"primitives":[{"attributes":{"POSITION":)") +
                  std::to_string(g) + R"(},"material":)" + std::to_string(g) + "}]}";
        // The extras are pasted in as they are, so each group must pass valid JSON, with "{}" for
        // none.
        materials += sep + std::string(R"({"extras":)") + groups[g].second + "}";
        offset += bytes;
    }
    std::vector<uint8_t> raw(floats.size() * 4);
    std::memcpy(raw.data(), floats.data(), raw.size());
    std::string nodes, sceneNodes;
    for (size_t g = 0; g < groups.size(); ++g) {
        nodes += (g ? "," : "") + std::string(R"({"mesh":)") + std::to_string(g) + "}";
        sceneNodes += (g ? "," : "") + std::to_string(g);
    }
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[)" + sceneNodes +
           R"(]}],"nodes":[)" + nodes + R"(],"meshes":[)" + meshes + R"(],"materials":[)" +
           materials + R"(],"accessors":[)" + accessors + R"(],"bufferViews":[)" + views +
           R"(],"buffers":[{"byteLength":)" + std::to_string(raw.size()) +
           R"(,"uri":"data:application/octet-stream;base64,)" + qv::Base64Encode(raw) + R"("}]})";
}

std::string Level() {
    // An L: a strip 20 long and 6 deep, with an arm going up from x = 14, so the inside corner is
    // at (14, 6). The second group is the door, touching the strip along x = 0, with its own area
    // and flags.
    return Gltf({{{{0, 0, 20, 6}, {14, 6, 20, 20}}, "{}"},
                 {{{-6, 0, 0, 6}}, R"({"area": 3, "flags": 2})"}});
}

TEST(NavMeshPack, GltfFloorBecomesNavigationTheClientQueries) {
    qvtest::TempDir dir;
    dir.Write("level.gltf", Level());
    auto bytes = qvpack::BuildNavMesh(dir / "level.gltf");
    int64_t h = QVGame::RecastGameDll::CreateNavMeshGame(bytes, int32_t(bytes.size()));
    ASSERT_NE(h, 0);
    // The caller provides the space: 255 points of three floats make 765, with one area for each
    // point.
    std::vector<float> points(765), hit(3);
    std::vector<uint32_t> areas(255);
    int32_t count = 0;
    // Round the inside corner of the L.
    ASSERT_TRUE(QVGame::RecastGameDll::FindStraightPath(h, {2, 0, 3}, {17, 0, 17}, 0xFFFF, count,
                                                        points, areas));
    // Recast may cut the inside corner in two; every turn lies at that corner.
    ASSERT_GE(count, 3);
    ASSERT_LE(count, 4);
    // The first and last points are the start and the end, so only those between are turns. The
    // expected (14.5, 5.5) is half a unit into the floor from the corner at (14, 6), with room for
    // where the builder puts the edge.
    for (int i = 1; i + 1 < count; ++i) {
        EXPECT_NEAR(points[size_t(i) * 3], 14.5f, 0.9f);
        EXPECT_NEAR(points[size_t(i) * 3 + 2], 5.5f, 0.9f);
    }
    // The path must end at the goal itself; a partial path would stop short of z = 17.
    EXPECT_NEAR(points[size_t(count - 1) * 3 + 2], 17, 0.01f);
    uint32_t area = 0;
    // (-3, 0, 3) is on the door only in the engine's frame. In the file the door spans z from -6
    // to 0, so a builder that forgot to negate z would find nothing here.
    ASSERT_TRUE(QVGame::RecastGameDll::GetPolyArea(h, 0xFFFF, {-3, 0, 3}, hit, area));
    EXPECT_EQ(area, 3u);
    // The same door with a filter of 1: its flag 2 shares no bit with 1, so the start is on ground
    // the filter leaves out. The queries above pass 0xFFFF, which includes it.
    EXPECT_EQ(
        QVGame::RecastGameDll::FindStraightPath(h, {-3, 0, 3}, {2, 0, 3}, 1, count, points, areas),
        false)
        << "the door's flag is 2";
    int32_t nv = 0, nt = 0;
    QVGame::RecastGameDll::GetGenGeomInfo(h, nv, nt);
    // Three rectangles of two triangles each.
    EXPECT_EQ(nt, 6);
    QVGame::RecastGameDll::FreeNavMeshGame(h);
}

TEST(NavMeshPack, PackageListsTheFileAndBadMeshesNameTheirFile) {
    qvtest::TempDir dir;
    // Empty scripts are enough, but Main.lua has to exist or the packer stops before it gets to
    // the navmesh.
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", "");
    dir.Write("game/Navmesh/level.gltf", Level());
    qvpack::PackOptions options;
    // Loose output keeps files under their own names, which the search for level.navm relies on.
    options.loose = true;
    qvpack::WritePackage(dir / "game", dir / "out", options);
    bool found = false;
    for (auto& e : fs::recursive_directory_iterator(fs::path(dir / "out/package")))
        found |= e.path().filename() == "level.navm";
    EXPECT_TRUE(found);

    // The first file fails as JSON; the second is well-formed glTF and fails only for its area of
    // 200.
    for (auto [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"junk.gltf", "not json"},
             {"wall.gltf", Gltf({{{{0, 0, 1, 1}}, R"({"area": 200})"}})},
         }) {
        dir.Write("game/Navmesh/" + name, text);
        try {
            qvpack::WritePackage(dir / "game", dir / "out", options);
            ADD_FAILURE() << name << " packed";
        } catch (const qvpack::PackError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // Removed before the next round, or junk.gltf could stop the packer again and wall.gltf
        // would not be what is tested.
        fs::remove(dir / ("game/Navmesh/" + name));
    }
}

}  // namespace
