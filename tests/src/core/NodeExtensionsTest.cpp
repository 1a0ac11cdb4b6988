/*
 * Covers the node helpers for finding, reparenting and layers, and the destroy helpers with their
 * null test. Each test builds a small tree in the fixture's empty world. Destruction takes effect
 * only at the end of a frame, so the destroy test has to step the world.
 */
#include "core/NodeExtensions.h"

#include "SceneFixture.h"
#include "base/Error.h"
#include "core/Memory.h"
#include "core/ObjectExtensions.h"
#include "scene/Transform.h"

namespace QVGame::test {
namespace {

using Engine::Node;

class NodeExtensionsTest : public SceneFixture {};

TEST_F(NodeExtensionsTest, FindReparentAndLayers) {
    auto* root = new Node("root");
    auto* child = new Node("child");
    auto* leaf = new Node("leaf");
    NodeExtensions::SetParentNode(child, root, false);
    NodeExtensions::SetParentNode(leaf, child, false);
    EXPECT_EQ(NodeExtensions::FindChildNode(root, "child/leaf"), leaf);
    // The path starts at root's direct children and is not a deep search, so a grandchild needs
    // its full path.
    EXPECT_EQ(NodeExtensions::FindChildNode(root, "leaf"), nullptr);

    root->transform()->position({10, 0, 0});
    NodeExtensions::SetParentNode(leaf, nullptr, true);  // to the top, keeping its place
    EXPECT_EQ(leaf->transform()->parent(), nullptr);
    // The leaf sat at the origin of its parents, so moving root to x = 10 put it there too, and
    // that world position survives the detaching.
    EXPECT_EQ(leaf->transform()->position(), Engine::Vector3(10, 0, 0));
    NodeExtensions::SetParentNode(leaf, child, false);

    NodeExtensions::SetLayerName(root, "UI", true);
    EXPECT_EQ(NodeExtensions::GetLayerName(leaf), "UI");
    // With false only root changes; child keeps the layer from the recursive call above.
    NodeExtensions::SetLayerName(root, "Water", false);
    EXPECT_EQ(NodeExtensions::GetLayerName(root), "Water");
    EXPECT_EQ(NodeExtensions::GetLayerName(child), "UI");
    EXPECT_THROW(NodeExtensions::SetLayerName(root, "NoSuchLayer", false), Engine::ArgumentError);
    EXPECT_THROW(NodeExtensions::FindChildNode(nullptr, "x"), Engine::ArgumentError);
}

TEST_F(NodeExtensionsTest, DestroyHelpersAreNullSafe) {
    Node* node = new Node("n");
    Engine::Ref<Node> held(node);
    EXPECT_FALSE(ObjectExtensions::IsNull(node));
    Memory::DestroyNull(node);
    EXPECT_EQ(node, nullptr);
    // DestroyNull cleared the caller's pointer, so the reference is what still reaches the object
    // afterwards.
    EXPECT_FALSE(ObjectExtensions::IsNull(held.Raw()));  // usable until the frame ends
    Frames(1);
    EXPECT_TRUE(ObjectExtensions::IsNull(held.Raw()));
    EXPECT_TRUE(ObjectExtensions::IsNull(nullptr));
    Memory::Destroy(held.Raw());  // already gone
    Memory::Destroy(nullptr);
}

}  // namespace
}  // namespace QVGame::test
