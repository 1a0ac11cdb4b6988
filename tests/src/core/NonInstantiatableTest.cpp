/*
 * Checks that copying a node with NonInstantiatable logs an error only when the copied node had
 * already started.
 */
#include "core/NonInstantiatable.h"

#include "SceneFixture.h"
#include "TestTypes.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

using Engine::Node;

class NonInstantiatableTest : public SceneFixture {};

TEST_F(NonInstantiatableTest, NonInstantiatableReportsACopyOfAStartedObject) {
    EnsureComponentType<NonInstantiatable>();
    auto* original = new Node("unique");
    original->AddComponent<NonInstantiatable>();
    Node* early = Node::Instantiate(original);  // copied before the original started
    Frames(1);
    EXPECT_TRUE(errors.empty());
    // The frame above started both nodes, the early copy included, so each of these copies logs
    // one error.
    Node::Instantiate(original);
    Node::Instantiate(early);
    Frames(2);
    EXPECT_EQ(ErrorsContaining("这个对象不可实例化"), 2);
}

}  // namespace
}  // namespace QVGame::test
