// Navigation meshes made from checked files: polygons that lose their shape on Detour's grid.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "navigation/NavMesh.h"

namespace Engine {
namespace {

// A 4 by 4 square at the origin and a far corner that sets the grid's cell size.
NavMeshFile SquareBeside(float far) {
    NavMeshFile f;
    f.vertices = {0, 0,   0, 0,   0,   4, 4,       0,       4, 4,  0,
                  0, far, 0, far, far, 0, far + 4, far + 4, 0, far};
    f.polygons = {{{0, 1, 2, 3}, 1, 1}, {{4, 5, 6}, 1, 1}};
    return f;
}

TEST(NavMeshTest, APolygonSmallerThanACellIsRefusedWhileOneThatKeepsItsShapeLoads) {
    // 60000 cells across 1e5 keep a 4 m square 2400 cells wide: it loads and answers.
    NavMesh fine(SquareBeside(1e5f));
    const float a[3] = {1, 0, 1}, b[3] = {3, 0, 3};
    float points[3 * 8];
    uint32_t areas[8];
    EXPECT_GT(fine.FindPath(a, b, 0xFFFF, points, areas, 8), 0);
    // Across 1e14 the square falls onto one cell; Detour would read through null in queries.
    try {
        NavMesh collapsed(SquareBeside(1e14f));
        FAIL() << "a collapsed polygon was accepted";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "navigation file: a polygon is not convex or has no area at the mesh's "
                     "resolution");
    }
    // A bow tie turns both ways; Detour's ray casts never ended across one.
    NavMeshFile bow;
    bow.vertices = {0, 0, 0, 4, 0, 4, 4, 0, 0, 0, 0, 6};
    bow.polygons = {{{0, 1, 2, 3}, 1, 1}};
    EXPECT_THROW(NavMesh{bow}, FormatError);
    // A star turns one way throughout but goes round twice.
    NavMeshFile star;
    star.vertices = {0, 0, 10, 6, 0, -8, -9, 0, 3, 9, 0, 3, -6, 0, -8};
    star.polygons = {{{0, 1, 2, 3, 4}, 1, 1}};
    EXPECT_THROW(NavMesh{star}, FormatError);
}

TEST(NavMeshTest, CoordinatesWhoseSquaresWouldOverflowAreRefusedInFilesAndQueries) {
    // Detour compares squared distances; past 1e15 they overflow and it read through null.
    NavMeshFile far = SquareBeside(4);
    far.vertices[4 * 3 + 2] = 1.7e38f;
    EXPECT_THROW(NavMeshFile::Parse(far.Write()), FormatError);
    EXPECT_THROW(NavMesh{far}, FormatError);

    NavMesh mesh(SquareBeside(100));
    const float in[3] = {1, 0, 1}, beyond[3] = {1e30f, 0, 1};
    const float wide[3] = {1e30f, 1e30f, 1e30f};
    float out[3], t = 0;
    EXPECT_FALSE(mesh.GetClosestPoint(0xFFFF, beyond, out, nullptr));
    EXPECT_FALSE(mesh.Raycast(in, beyond, 0xFFFF, t, out));
    // A box wider than everything still finds the polygon under the point.
    ASSERT_TRUE(mesh.GetClosestPoint(0xFFFF, in, out, wide));
    EXPECT_FLOAT_EQ(out[0], 1);
    EXPECT_FLOAT_EQ(out[2], 1);
}

TEST(NavMeshTest, AWideBoxAroundAFarPointAnswersAtOnceWithTheNearestCorner) {
    // Detour walks every tile cell of the box: 1e7 around a point 1e7 off once meant 1e12 cells.
    NavMesh mesh(SquareBeside(100));
    const float far[3] = {-1e7f, 0, -1e7f}, half[3] = {2e7f, 10, 2e7f};
    float out[3];
    ASSERT_TRUE(mesh.GetClosestPoint(0xFFFF, far, out, half));
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[2], 0);
    // A box that misses the mesh finds nothing.
    const float small[3] = {2, 4, 2};
    EXPECT_FALSE(mesh.GetClosestPoint(0xFFFF, far, out, small));
}

TEST(NavMeshTest, OverlappingPolygonsOnOneEdgeStayApartSoThatARayCastEnds) {
    // The same square twice, once listed the other way round: every edge is walked alike by
    // both. Joined, Detour's ray cast went back and forth between them for ever.
    NavMeshFile f;
    f.vertices = {0, 0, 0, 0, 0, 4, 4, 0, 4, 4, 0, 0};
    f.polygons = {{{0, 1, 2, 3}, 1, 1}, {{3, 2, 1, 0}, 2, 1}};
    NavMesh mesh(f);
    const float a[3] = {1, 0, 1}, b[3] = {9, 0, 1};
    float t = 0, hit[3];
    ASSERT_TRUE(mesh.Raycast(a, b, 0xFFFF, t, hit));
    EXPECT_NEAR(hit[0], 4, 1e-3);
}

}  // namespace
}  // namespace Engine
