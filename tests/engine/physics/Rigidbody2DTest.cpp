// Bodies move their nodes, take their settings whenever made, and refuse values that would
// leave NaN in the world.
#include "PhysicsFixture.h"

#include "base/Error.h"

namespace qvtest {
namespace {

using Body = Physics;

TEST_F(Body, SpinAndFlightReachTheNode) {
    Physics2D::gravity(Vector2(0, 0));
    Rigidbody2D* rb = Ball(0, 0);
    // The simulation is flat, so a depth other than 0 shows whether writing the pose back keeps z.
    rb->transform()->position(Vector3(0, 0, 7));
    rb->velocity(Vector2(2, 0));
    // In degrees per second: one second gives the 90 degrees expected below.
    rb->angularVelocity(90);
    Frames(50);  // one second
    Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_EQ(p.z, 7);  // depth is the node's own
    EXPECT_NEAR(rb->transform()->eulerAngles().z, 90, 0.01);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
}

TEST_F(Body, MassScalesTheResponseToForce) {
    Physics2D::gravity(Vector2(0, 0));
    Rigidbody2D* light = Ball(0, 0);
    Rigidbody2D* heavy = Ball(5, 0);
    heavy->mass(4);
    light->AddForce(Vector2(10, 0));
    heavy->AddForce(Vector2(10, 0));
    // A single step without gravity makes the numbers plain: 10 x 0.1 / 1 = 1 for the default
    // mass, and 10 x 0.1 / 4 = 0.25 for the heavy ball.
    ASSERT_TRUE(Physics2D::Simulate(0.1f));
    EXPECT_NEAR(light->velocity().x, 1, 1e-4);
    EXPECT_NEAR(heavy->velocity().x, 0.25f, 1e-4);
}

TEST_F(Body, SettingsMadeWhileInactiveApplyOnEnable) {
    Node* n = At("ball", 0, 0);
    n->SetActive(false);
    auto* rb = n->AddComponent<Rigidbody2D>();
    // Without gravity the stored velocity of 3 lasts for the whole second and lifts the node to y
    // = 3.
    rb->gravityScale(0);
    rb->velocity(Vector2(0, 3));
    n->SetActive(true);
    Frames(50);
    EXPECT_NEAR(n->transform()->position().y, 3, 1e-3);
    n->SetActive(false);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-4);  // kept while the body is gone
}

TEST_F(Body, ColliderJoinsAndLeavesALaterRigidbody) {
    Ground();
    Node* n = At("crate", 0, 3);
    auto* box = n->AddComponent<BoxCollider2D>();
    Frames(20);
    EXPECT_EQ(n->transform()->position().y, 3);  // static on its own
    auto* rb = n->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The crate is 1 x 1, so it rests with its centre at 0.5 + 0.5 = 1.
    Frames(100);
    EXPECT_NEAR(n->transform()->position().y, 1, 0.02);  // landed on the ground
    rb->enabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The crate still covers y from 0.5 to 1.5 and the ground ends at 0.5, so a hit at 1.3 shows
    // that the collider stayed in the world without its body.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 1.3f)), box);
}

TEST_F(Body, KinematicAndStaticBodiesIgnoreGravity) {
    for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        Rigidbody2D* rb = Ball(0, 0);
        rb->bodyType(type);
        Frames(10);
        EXPECT_EQ(rb->transform()->position().y, 0);
        EXPECT_EQ(rb->bodyType(), type);
        // Both rounds start at the same place, so the first ball must go before the second is
        // made.
        Object::DestroyImmediate(rb->node());
    }
}

TEST_F(Body, NonFiniteValuesAreRefused) {
    Rigidbody2D* rb = Ball(0, 0);
    auto* disc = rb->node()->GetComponent<CircleCollider2D>();
    const float bad[] = {NAN, INFINITY, -INFINITY};
    for (float v : bad) {
        EXPECT_THROW(rb->velocity(Vector2(v, 0)), ArgumentError);
        EXPECT_THROW(rb->angularVelocity(v), ArgumentError);
        EXPECT_THROW(rb->gravityScale(v), ArgumentError);
        EXPECT_THROW(rb->mass(v), ArgumentError);
        EXPECT_THROW(rb->drag(v), ArgumentError);
        EXPECT_THROW(rb->AddForce(Vector2(0, v)), ArgumentError);
        EXPECT_THROW(disc->radius(v), ArgumentError);
        EXPECT_THROW(disc->offset(Vector2(v, 0)), ArgumentError);
        EXPECT_THROW(Physics2D::gravity(Vector2(0, v)), ArgumentError);
    }
    // A finite but impossible mass is not an error: it is replaced by some positive one.
    rb->mass(-3);
    EXPECT_GT(rb->mass(), 0);
    disc->radius(0);  // degenerate shapes are widened, not left to divide by zero
    Frames(5);
    EXPECT_TRUE(std::isfinite(rb->transform()->position().y));
}

TEST_F(Body, ManualSteps) {
    Physics2D::autoSimulation(false);
    Rigidbody2D* rb = Ball(0, 0);
    Frames(10);
    EXPECT_EQ(rb->transform()->position().y, 0);
    // Half a second of free fall is about 1.2, so one long step passes -1.
    EXPECT_TRUE(Physics2D::Simulate(0.5f));
    EXPECT_LT(rb->transform()->position().y, -1);
    // Unlike the setters, a bad step length is answered with false and doesn't throw.
    for (float step : {0.f, -1.f, NAN, INFINITY}) EXPECT_FALSE(Physics2D::Simulate(step));

    // Not from inside a step's own deliveries.
    Ground();
    // The ball's underside is now at 0.7, just above the ground's top at 0.5, so contact comes
    // within a few steps. The loop's limit of 30 keeps a missing contact from hanging the test.
    rb->transform()->position(Vector3(0, 1.2f, 0));
    auto* rec = rb->node()->AddComponent<Recorder>();
    // Starts as true, so false at the end can come only from the refused inner call.
    bool nested = true;
    rec->onEnter = [&](const Collision2D&) { nested = Physics2D::Simulate(0.02f); };
    for (int i = 0; i < 30 && rec->log.empty(); ++i) Physics2D::Simulate(0.02f);
    ASSERT_EQ(rec->log, std::vector<std::string>{"enter ground"});
    EXPECT_FALSE(nested);
}

}  // namespace
}  // namespace qvtest
