/*
 * Calls the static proxy functions, many of which take coordinates as separate floats, and checks
 * them against the transform itself. A child sits under a parent moved to world (10, 0, 0), so
 * local and world positions differ by 10 in x and a mix-up of the two shows. Getters return x and
 * fill y and z through references. Null and destroyed targets must be ignored without a logged
 * error.
 */
#include "core/EngineProxy.h"

#include "SceneFixture.h"
#include "TestTypes.h"

namespace QVGame::test {
namespace {

using Engine::Node;
using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// y and z start at -1 so that a getter that leaves them unwritten is noticed, above all for the
// null and destroyed transforms, where zeros are expected.
Vector3 Local(Engine::Transform* t) {
    float y = -1, z = -1;
    float x = EngineProxy::GetTransformLocalPosition(t, y, z);
    return {x, y, z};
}

class EngineProxyTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        parent = new Node("parent");
        child = new Node("child");
        child->transform()->SetParent(parent->transform(), false);
        parent->transform()->position({10, 0, 0});
    }
    Node* parent = nullptr;
    Node* child = nullptr;
};

TEST_F(EngineProxyTest, PositionAloneIsLocalGlobalIsWorld) {
    // Plain Position means local: were it world, local x would be -9 here.
    EngineProxy::SetNodePosition(child, 1, 2, 3);
    ExpectNear(Local(child->transform()), {1, 2, 3});
    EngineProxy::SetNodeLocalPosition(child, 4, 5, 6);
    ExpectNear(child->transform()->position(), {14, 5, 6});
    // World 0 minus the parent's 10 gives local -10.
    EngineProxy::SetNodeGlobalPosition(child, 0, 0, 0);
    ExpectNear(Local(child->transform()), {-10, 0, 0});
    EngineProxy::SetTransformPosition(child->transform(), 1, 1, 1);
    float y, z;
    EXPECT_NEAR(EngineProxy::GetTransformGlobalPosition(child->transform(), y, z), 11, 1e-4f);
    EngineProxy::SetTransformGlobalPosition(child->transform(), 10, 3, 0);
    ExpectNear(Local(child->transform()), {0, 3, 0});
}

TEST_F(EngineProxyTest, FloatFormsMatchTheValueForms) {
    // A quarter turn about y takes forward from +z to +x, which the checks below use.
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    Node* other = new Node("other");
    other->transform()->SetParent(parent->transform(), false);
    EngineProxy::SetTransformLocalPositionAndRotation(child->transform(), 1, 2, 3, q.x, q.y, q.z,
                                                      q.w);
    EngineProxy::SetTransformLocalPositionAndRotation(other->transform(), {1, 2, 3}, q);
    ExpectNear(Local(child->transform()), Local(other->transform()));
    EXPECT_EQ(child->transform()->localRotation(), other->transform()->localRotation());

    EngineProxy::SetTransformPositionAndRotation(child->transform(), 5, 0, 0, q.x, q.y, q.z, q.w);
    ExpectNear(child->transform()->position(), {5, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});

    // Back to no rotation, so that the 90 degrees come from TransformRotate alone.
    EngineProxy::SetNodeLocalEulerAngles(child, 0, 0, 0);
    EngineProxy::TransformRotate(child->transform(), 0, 1, 0, 90);
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    float y, z;
    EXPECT_NEAR(EngineProxy::GetTransformLocalEulerAngles(child->transform(), y, z), 0, 1e-3f);
    EXPECT_NEAR(y, 90, 1e-3f);

    EngineProxy::SetNodeLocalScale(child, 2, 2, 2);
    EXPECT_EQ(EngineProxy::GetTransformLocalScale(child->transform(), y, z), 2);
    // With scale 2 and the quarter turn, a vector is turned and scaled to (2, 0, 0), a direction
    // only turned to (1, 0, 0).
    ExpectNear(EngineProxy::TransformVector(child->transform(), 0, 0, 1), {2, 0, 0});
    ExpectNear(EngineProxy::TransformDirection(child->transform(), 0, 0, 1), {1, 0, 0});
    // A point also takes the position: (5, 0, 0) + (2, 0, 0) = (7, 0, 0), and the inverse must
    // undo all three.
    Vector3 world = EngineProxy::TransformPoint(child->transform(), 0, 0, 1);
    ExpectNear(EngineProxy::InverseTransformPoint(child->transform(), world.x, world.y, world.z),
               {0, 0, 1});
    ExpectNear(EngineProxy::InverseTransformVector(child->transform(), 2, 0, 0), {0, 0, 1});
    ExpectNear(EngineProxy::InverseTransformDirection(child->transform(), 1, 0, 0), {0, 0, 1});
}

TEST_F(EngineProxyTest, LookAtTurnsTheForwardAxisToTheTarget) {
    Node* target = new Node("target");
    target->transform()->position({10, 0, 5});
    EngineProxy::SetNodeGlobalPosition(child, 0, 0, 0);
    EngineProxy::TransformLookAt(child->transform(), target->transform());
    ExpectNear(child->transform()->forward(), Vector3(10, 0, 5).Normalized());
    EngineProxy::TransformLookAt(child->transform(), 0, 0, -3, 0, 1, 0);
    ExpectNear(child->transform()->forward(), {0, 0, -1});
    // The target lies straight up, where the y axis would be parallel to the view and fix no roll,
    // so z serves as up.
    EngineProxy::TransformLookAt(child->transform(), 0, 4, 0, 0, 0, 1);
    ExpectNear(child->transform()->forward(), {0, 1, 0});
    ExpectNear(child->transform()->up(), {0, 0, 1});
}

TEST_F(EngineProxyTest, NullAndDestroyedTargetsAreIgnored) {
    Engine::Ref<Node> gone(new Node("gone"));
    // The Refs keep both objects readable after Destroy, and the frame below lets the destruction
    // take effect.
    Engine::Ref<Engine::Transform> goneTransform(gone->transform());
    gone->transform()->localPosition({1, 2, 3});
    Engine::Object::Destroy(gone.Raw());
    Frames(1);
    for (Engine::Transform* t : {static_cast<Engine::Transform*>(nullptr), goneTransform.Raw()}) {
        EngineProxy::SetTransformLocalPosition(t, 9, 9, 9);
        EngineProxy::SetTransformRotation(t, Quaternion::Euler(0, 45, 0));
        EngineProxy::TransformRotate(t, 0, 1, 0, 10);
        EngineProxy::TransformLookAt(t, 1, 1, 1);
        ExpectNear(Local(t), {0, 0, 0});
        ExpectNear(EngineProxy::TransformPoint(t, 1, 2, 3), {0, 0, 0});
    }
    // The stored position is still there, so the zeros read above come from the proxy and the
    // setters wrote nothing.
    EXPECT_EQ(goneTransform->localPosition(), Vector3(1, 2, 3));
    EngineProxy::SetNodeLocalPosition(gone.Raw(), 9, 9, 9);
    EngineProxy::SetNodeRotation(nullptr, Quaternion());
    EXPECT_EQ(EngineProxy::GetOrAddComponent(gone.Raw(), nullptr), nullptr);
    EXPECT_TRUE(errors.empty());
}

class Added : public Engine::Component {};

TEST_F(EngineProxyTest, GetOrAddComponentAddsOnce) {
    const Engine::TypeInfo* type = EnsureComponentType<Added>();
    Engine::Component* first = EngineProxy::GetOrAddComponent(child, type);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EngineProxy::GetOrAddComponent(child, type), first);
    // The entry the node already had plus one Added; a second add would make 3.
    EXPECT_EQ(child->components().size(), 2u);
}

}  // namespace
}  // namespace QVGame::test
