/*
 * Checks path lookup, traversal order and merging on one small node tree that is rebuilt for every
 * test. Names are unique within the tree, so a list of visited names identifies the nodes and
 * their order. The merge test copies into a second tree and records what the callback receives,
 * which ties each source node to its counterpart in the destination.
 */
#include "core/XSceneObjectTools.h"

#include "SceneFixture.h"
#include "base/Error.h"
#include "core/XMiscTools.h"
#include "scene/Transform.h"

namespace QVGame::test {
namespace {

using Engine::Node;

class XSceneObjectToolsTest : public SceneFixture {
protected:
    Node* Child(Node* parent, const std::string& name) {
        auto* n = new Node(name);
        // SetParent appends the child, so the order of the Child calls in SetUp is the sibling
        // order that the traversal tests expect.
        n->transform()->SetParent(parent->transform(), false);
        return n;
    }
    // root / a (a1, a2), b, c
    void SetUp() override {
        SceneFixture::SetUp();
        root = new Node("root");
        a = Child(root, "a");
        a1 = Child(a, "a1");
        Child(a, "a2");
        Child(root, "b");
        Child(root, "c");
    }
    // Takes the walker as a function pointer so that both orders run through the same recording
    // code.
    std::vector<std::string> Visit(void (*walk)(Node*, XSceneObjectTools::NodeAction), Node* n) {
        std::vector<std::string> names;
        walk(n, [&](Node* v) { names.push_back(v->name()); });
        return names;
    }
    Node *root = nullptr, *a = nullptr, *a1 = nullptr;
};

TEST_F(XSceneObjectToolsTest, PathsFromARootAndBack) {
    struct Case {
        Node* obj;
        Node* root;
        const char* path;
    };
    const Case cases[] = {
        {a1, root, "a/a1"},
        {a1, nullptr, "root/a/a1"},
        {a1, a, "a1"},
        {a, a1, "root/a"},  // not an ancestor: from the top
    };
    // Both classes must give the same path. The root itself is left out when it is an ancestor,
    // but the topmost node is included when no root is given.
    for (const auto& c : cases) {
        EXPECT_EQ(XSceneObjectTools::GetPathBySceneObject(c.obj, c.root), c.path);
        EXPECT_EQ(XMiscTools::GetSceneObjectPath(c.obj, c.root), c.path);
    }
    // The two differ on a null object: one answers an empty path, the other raises.
    EXPECT_EQ(XMiscTools::GetSceneObjectPath(nullptr, root), "");
    EXPECT_THROW(XSceneObjectTools::GetPathBySceneObject(nullptr, root), Engine::ArgumentError);

    EXPECT_EQ(XSceneObjectTools::GetSceneObjectByPath(root, "a/a1", false), a1);
    // With the flag set, the last segment is left off: "a/a1" yields a. A path of one segment has
    // nothing left after that and raises below.
    EXPECT_EQ(XSceneObjectTools::GetSceneObjectByPath(root, "a/a1", true), a);
    EXPECT_EQ(XSceneObjectTools::GetSceneObjectByPath(root, "", false), root);
    EXPECT_EQ(XSceneObjectTools::GetSceneObjectByPath(root, "a/zz", false), nullptr);
    EXPECT_THROW(XSceneObjectTools::GetSceneObjectByPath(root, "a", true), Engine::ArgumentError);
}

TEST_F(XSceneObjectToolsTest, TraversalOrders) {
    using V = std::vector<std::string>;
    // Siblings come out last to first, as from a stack: root's children are stacked a, b, c and
    // taken c, b, a, and then a's own children as a2, a1.
    EXPECT_EQ(Visit(&XSceneObjectTools::TraverseDFS, root), (V{"root", "c", "b", "a", "a2", "a1"}));
    EXPECT_EQ(Visit(&XSceneObjectTools::TraverseBFS, root), (V{"root", "a", "b", "c", "a1", "a2"}));

    // With false, an inactive node hides its whole subtree, so a1 and a2 vanish together with a.
    a->SetActive(false);
    V all, active;
    XSceneObjectTools::Traverse(
        root, [&](Node* n) { all.push_back(n->name()); }, true);
    XSceneObjectTools::Traverse(
        root, [&](Node* n) { active.push_back(n->name()); }, false);
    EXPECT_EQ(all, (V{"root", "a", "a1", "a2", "b", "c"}));
    EXPECT_EQ(active, (V{"root", "b", "c"}));
    // A null start node must return without one call to the action.
    XSceneObjectTools::TraverseDFS(nullptr, [&](Node*) { FAIL(); });
}

TEST_F(XSceneObjectToolsTest, UnionCopiesWhatDestLacks) {
    auto* dest = new Node("dest");
    auto* destB = Child(dest, "b");
    a->transform()->localPosition({1, 2, 3});
    std::vector<std::pair<std::string, Node*>> seen;
    auto record = [&](Node* n) { seen.emplace_back(n ? n->name() : "null", n); };

    // Refusing "c": it and nothing below it is copied.
    XSceneObjectTools::UnionSceneObject(dest, root, record,
                                        [](Node* n) { return n->name() != "c"; });
    // The reports go level by level: root's three children first, then a's two.
    ASSERT_EQ(seen.size(), 5u);  // a, b, c, a1, a2: never src itself
    Node* copiedA = dest->transform()->Find("a")->node();
    EXPECT_EQ(seen[0].second, copiedA);
    EXPECT_EQ(copiedA->name(), "a");
    EXPECT_EQ(copiedA->transform()->localPosition(), Engine::Vector3(1, 2, 3));
    // dest already has a b, so that node is reported and no second one is made.
    EXPECT_EQ(seen[1].second, destB);
    // A refused node is still reported, but as null, so it keeps its place in the sequence.
    EXPECT_EQ(seen[2].first, "null");
    EXPECT_EQ(seen[3].second, dest->transform()->Find("a/a1")->node());
    EXPECT_EQ(seen[3].first, "a1");  // the copied subtree's own names
    // These are the original b and the copied a; c was refused.
    EXPECT_EQ(dest->transform()->childCount(), 2);
}

}  // namespace
}  // namespace QVGame::test
