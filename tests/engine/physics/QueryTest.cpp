// Rays and point tests see the shapes where their nodes stand now.
#include "PhysicsFixture.h"

namespace qvtest {
namespace {

using Query = Physics;

TEST_F(Query, RaycastFindsTheNearestShape) {
    Ground();  // top at y = 0.5
    // The wall's near face is at x = 2.5 and it spans y from -5 to 5, so a ray going right from
    // (0, 3) meets it after 2.5.
    At("wall", 3, 0)->AddComponent<BoxCollider2D>()->size(Vector2(1, 10));
    Node* hidden = At("hidden", 0, 5);
    // The box here is 1 x 1 with its underside at y = 4.5, which is 1.5 above the rays' origin.
    // Bit 4 of the mask decides whether it is seen.
    hidden->layer(4);
    hidden->AddComponent<BoxCollider2D>();
    struct Case {
        Vector2 origin, direction;
        float distance;
        int mask;
        const char* hit;  // null for none
        float along;
        Vector2 normal;
    } cases[] = {
        {{0, 3}, {0, -1}, 1e6f, -1, "ground", 2.5f, {0, 1}},
        {{0, 3}, {0, -7}, 1e6f, -1, "ground", 2.5f, {0, 1}},  // the direction's length is moot
        {{0, 3}, {0, -1}, 2, -1, nullptr, 0, {}},             // too short
        {{0, 3}, {1, 0}, 1e6f, -1, "wall", 2.5f, {-1, 0}},
        {{0, 3}, {0, 1}, 1e6f, -1, "hidden", 1.5f, {0, -1}},
        {{0, 3}, {0, 1}, 1e6f, ~(1 << 4), nullptr, 0, {}},  // its layer is masked out
        {{0, 3}, {0, 0}, 1e6f, -1, nullptr, 0, {}},
        {{0, 3}, {NAN, 1}, 1e6f, -1, nullptr, 0, {}},
        {{0, 3}, {0, -1}, -1, -1, nullptr, 0, {}},
    };
    // The last three cases, a zero direction, a NaN one and a negative distance, must give no hit
    // and not an error.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.ToString() << " " << c.direction.ToString());
        auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->node()->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.along, 1e-3);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4);
        // Reached with a hit alone, so the zero direction is never divided by.
        Vector2 d = c.direction * (1 / c.direction.Magnitude());
        EXPECT_NEAR(hit->point.x, c.origin.x + d.x * c.along, 1e-3);
        EXPECT_NEAR(hit->point.y, c.origin.y + d.y * c.along, 1e-3);
    }
}

TEST_F(Query, ShapesFollowTheirNodesTurnScaleAndOffset) {
    auto* box = At("box", 0, 0)->AddComponent<BoxCollider2D>();  // 1 x 1
    auto* disc = At("disc", 10, 0)->AddComponent<CircleCollider2D>();
    // The cases run in order and each change stays for those after it. Turned by 45 degrees, the
    // box reaches 0.71 along x, so 0.6 is inside, while (0.45, 0.45) lies 0.64 out along a side's
    // normal, past the half width of 0.5. Scaled by 4, that axis reaches 2 and takes in (1.2,
    // 1.2), at 1.7.
    struct Case {
        std::function<void()> change;
        Vector2 point;
        const char* found;
    } cases[] = {
        {[] {}, {0.45f, 0.45f}, "box"},
        {[] {}, {0.6f, 0}, nullptr},
        {[&] { box->transform()->eulerAngles(Vector3(0, 0, 45)); }, {0.6f, 0}, "box"},
        {[] {}, {0.45f, 0.45f}, nullptr},  // the turned corner moved away
        {[&] { box->transform()->localScale(Vector3(4, 1, 1)); }, {1.2f, 1.2f}, "box"},
        {[&] { disc->offset(Vector2(2, 0)); }, {12.3f, 0}, "disc"},
        {[] {}, {10, 0}, nullptr},
        {[&] { disc->radius(3); }, {10, 0}, "disc"},
        {[&] { disc->transform()->position(Vector3(-20, 0, 5)); }, {-18, 2.9f}, "disc"},
        {[&] { disc->node()->SetActive(false); }, {-18, 0}, nullptr},
    };
    int i = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(i++);
        c.change();
        // No frame runs between the change and the query, so a query must itself bring the shapes
        // up to date.
        Collider2D* got = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(got ? got->node()->name() : "none", c.found ? c.found : "none");
    }
    EXPECT_TRUE(box->OverlapPoint(Vector2(0, 0)));
    // (5, 5) lies on the long axis but 7.1 out, past its reach of 2.
    EXPECT_FALSE(box->OverlapPoint(Vector2(5, 5)));
}

}  // namespace
}  // namespace qvtest
