// Contacts reach the components of both nodes after the step, in order, and never a
// destroyed one.
#include "PhysicsFixture.h"

#include "base/Error.h"

namespace qvtest {
namespace {

using Contact = Physics;

TEST_F(Contact, BothNodesHearEnterStayAndExit) {
    BoxCollider2D* box = Ground();
    auto* groundRec = box->node()->AddComponent<Recorder>();
    Rigidbody2D* rb = Ball(0, 3);
    auto* rec = rb->node()->AddComponent<Recorder>();
    // A hundred frames are two seconds. The ball's centre falls from 3 to 1 (half the box plus its
    // radius), which takes about 0.64 s, so some 68 frames of rest remain to fill stays.
    Frames(100);
    EXPECT_EQ(rec->log, std::vector<std::string>{"enter ground"});
    EXPECT_EQ(groundRec->log, std::vector<std::string>{"enter ball"});
    EXPECT_GT(rec->stays, 10);
    EXPECT_NEAR(rb->transform()->position().y, 1, 0.02);

    // Each side sees the other, and a normal that points toward itself.
    const Collision2D& mine = rec->seen.at(0);
    const Collision2D& theirs = groundRec->seen.at(0);
    EXPECT_EQ(mine.collider.Raw(), box);
    // The ground has no Rigidbody2D, so the ball's record names a collider but no body.
    EXPECT_EQ(mine.rigidbody.Raw(), nullptr);
    EXPECT_EQ(mine.otherRigidbody.Raw(), rb);
    EXPECT_EQ(theirs.rigidbody.Raw(), rb);
    ASSERT_FALSE(mine.contacts.empty());
    EXPECT_NEAR(mine.contacts[0].normal.y, 1, 1e-4);
    EXPECT_NEAR(theirs.contacts[0].normal.y, -1, 1e-4);
    // The velocity is the other side's minus one's own: the ball lands at about -6.3, so its
    // record holds about +6.3 and the ground's the negative.
    EXPECT_GT(mine.relativeVelocity.y, 1);
    EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-4);

    // Lifting the ball by its transform ends the contact, and one frame is enough for both exits
    // to arrive.
    rb->transform()->position(Vector3(0, 6, 0));
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter ground", "exit ground"}));
    EXPECT_EQ(groundRec->log, (std::vector<std::string>{"enter ball", "exit ball"}));
}

TEST_F(Contact, TriggersReportOverlapsAndPushNothing) {
    BoxCollider2D* box = Ground();
    box->isTrigger(true);
    Rigidbody2D* rb = Ball(0, 2);
    auto* rec = rb->node()->AddComponent<Recorder>();
    // In 1.2 s of free fall the ball drops about 7, well past -1 where it leaves the box. The
    // exact log also shows that no collision callback came with the trigger ones.
    Frames(60);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"trigger enter ground", "trigger exit ground"}));
    EXPECT_LT(rb->transform()->position().y, -1);
}

TEST_F(Contact, ACallbackMayDestroyTheOtherSide) {
    BoxCollider2D* box = Ground();
    auto* groundRec = box->node()->AddComponent<Recorder>();
    Rigidbody2D* rb = Ball(0, 2);
    auto* rec = rb->node()->AddComponent<Recorder>();
    // Whichever side hears first destroys the other before its turn comes.
    Ref<Node> ground(box->node()), ball(rb->node());
    Ref<Recorder> keep[] = {groundRec, rec};  // they outlive their destroyed nodes here
    groundRec->onEnter = [&](const Collision2D&) { Object::DestroyImmediate(ball.Raw()); };
    rec->onEnter = [&](const Collision2D&) { Object::DestroyImmediate(ground.Raw()); };
    Frames(60);
    // The test doesn't assume which side is called first, so it asks which node is left. The
    // survivor logged its enter before destroying the other, then hears an exit whose collider is
    // gone, which NameOf writes as "none".
    const auto& survivor = ground->IsAlive() ? groundRec->log : rec->log;
    const auto& gone = ground->IsAlive() ? rec->log : groundRec->log;
    EXPECT_EQ(survivor.size(), 2u);
    EXPECT_EQ(survivor.at(1), "exit none");
    EXPECT_TRUE(gone.empty());
}

TEST_F(Contact, AnErrorEndsOnlyItsOwnCallback) {
    Ground();
    Rigidbody2D* rb = Ball(0, 2);
    auto* first = rb->node()->AddComponent<Recorder>();
    auto* second = rb->node()->AddComponent<Recorder>();
    // Recorder logs before it calls onEnter, so the throwing one has its entry too. The second
    // entry shows that the error stopped neither the other component nor the frame.
    first->onEnter = [](const Collision2D&) { throw Error("boom"); };
    Frames(60);
    EXPECT_EQ(first->log, std::vector<std::string>{"enter ground"});
    EXPECT_EQ(second->log, std::vector<std::string>{"enter ground"});
}

TEST_F(Contact, ADisabledColliderEndsItsContacts) {
    BoxCollider2D* box = Ground();
    Rigidbody2D* rb = Ball(0, 2);
    auto* rec = rb->node()->AddComponent<Recorder>();
    Frames(60);
    box->enabled(false);
    Frames(30);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter ground", "exit ground"}));
    // From rest at 1, the 0.6 s after disabling the box give a fall of about 1.8.
    EXPECT_LT(rb->transform()->position().y, 0);
}

}  // namespace
}  // namespace qvtest
