/*
 * Converts between nodes and name paths, walks node trees, and adds to one tree what it lacks from
 * another. The walks hold counted references to the nodes still to be visited while the caller's
 * actions run. The merge builds on the rest: it walks the source breadth first, takes each node's
 * path below the source and looks that path up under the destination. Path functions raise on an
 * invalid node, whereas walks and merge do nothing.
 */
#include "core/XSceneObjectTools.h"

#include <deque>
#include <vector>

#include "base/Error.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

Engine::Node* Require(Engine::Node* node, const char* what) {
    if (!Engine::Object::IsValid(node))
        throw Engine::ArgumentError(std::string("XSceneObjectTools.") + what +
                                    ": the node is null");
    return node;
}

Engine::Node* ParentOf(Engine::Node* node) {
    auto* p = node->transform()->parent();
    return p ? p->node() : nullptr;
}

void Gather(Engine::Node* node, bool inactive, std::vector<Engine::Ref<Engine::Node>>& out) {
    // An inactive node ends the descent, because everything below it is inactive in the hierarchy
    // too.
    if (!inactive && !node->activeInHierarchy()) return;
    out.emplace_back(node);
    for (auto& k : node->transform()->children())
        if (k->node()) Gather(k->node(), inactive, out);
}

std::vector<Engine::Ref<Engine::Node>> ChildrenOf(Engine::Node* node) {
    std::vector<Engine::Ref<Engine::Node>> out;
    for (auto& k : node->transform()->children())
        if (k->node() && k->node() != node) out.emplace_back(k->node());
    return out;
}

}  // namespace

// For "c" in a/b/c with root "a" the result is "b/c". A root that is null or not above obj lets
// the climb run to the top of the tree.
std::string XSceneObjectTools::GetPathBySceneObject(Engine::Node* obj, Engine::Node* root) {
    Require(obj, "GetPathBySceneObject");
    std::string path = obj->name();
    for (Engine::Node* p = ParentOf(obj); p && p != root; p = ParentOf(p))
        path = p->name() + "/" + path;
    return path;
}

Engine::Node* XSceneObjectTools::GetSceneObjectByPath(Engine::Node* node, const std::string& path,
                                                      bool isExceptLeafNode) {
    Require(node, "GetSceneObjectByPath");
    std::string sought = path;
    // Drops the last segment: "a/b/c" looks up "a/b", and a path without "/" raises.
    if (isExceptLeafNode) {
        size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            throw Engine::ArgumentError("XSceneObjectTools.GetSceneObjectByPath: the path \"" +
                                        path + "\" has no parent part");
        sought = path.substr(0, slash);
    }
    Engine::Transform* t = node->transform()->Find(sought);
    return t ? t->node() : nullptr;
}

void XSceneObjectTools::Traverse(Engine::Node* obj, NodeAction action, bool includeinactive) {
    if (!Engine::Object::IsValid(obj) || !action) return;
    // The list is complete before the first action runs, so nodes that an action adds are not
    // visited.
    std::vector<Engine::Ref<Engine::Node>> nodes;
    Gather(obj, includeinactive, nodes);
    for (auto& n : nodes) action(n.Raw());
}

void XSceneObjectTools::TraverseDFS(Engine::Node* obj, NodeAction action) {
    if (!Engine::Object::IsValid(obj) || !action) return;
    std::vector<Engine::Ref<Engine::Node>> stack{Engine::Ref<Engine::Node>(obj)};
    while (!stack.empty()) {
        Engine::Ref<Engine::Node> node = std::move(stack.back());
        stack.pop_back();
        // Children are listed before the action, so what it adds under this node is not visited.
        // The stack gives back the last child first: with children a and b, b and its subtree come
        // before a. Inactive nodes are included.
        for (auto& child : ChildrenOf(node.Raw())) stack.push_back(child);
        action(node.Raw());
    }
}

void XSceneObjectTools::TraverseBFS(Engine::Node* obj, NodeAction action) {
    if (!Engine::Object::IsValid(obj) || !action) return;
    std::deque<Engine::Ref<Engine::Node>> queue{Engine::Ref<Engine::Node>(obj)};
    while (!queue.empty()) {
        Engine::Ref<Engine::Node> node = std::move(queue.front());
        queue.pop_front();
        for (auto& child : ChildrenOf(node.Raw())) queue.push_back(child);
        action(node.Raw());
    }
}

void XSceneObjectTools::UnionSceneObject(Engine::Node* dest, Engine::Node* src, NodeAction action,
                                         Engine::Callback<bool(Engine::Node*)> cndtFunc) {
    if (!Engine::Object::IsValid(dest) || !Engine::Object::IsValid(src)) return;
    Engine::Ref<Engine::Node> keepDest(dest);
    // Breadth first puts parents before children, so a node added for a parent is in place when
    // its children's paths are looked up.
    TraverseBFS(src, [&](Engine::Node* obj) {
        // For src itself the climb to root would start above it and run to the top, giving no
        // relative path.
        if (obj == src) return;
        const std::string relPath = GetPathBySceneObject(obj, src);
        Engine::Node* found = GetSceneObjectByPath(dest, relPath, false);
        if (!found) {
            size_t slash = relPath.rfind('/');
            // A node directly below src has the parent path "", so its parent is whatever the
            // lookup from dest gives for the empty path.
            std::string parentPath = slash == std::string::npos ? "" : relPath.substr(0, slash);
            Engine::Node* parent = GetSceneObjectByPath(dest, parentPath, false);
            // If cndtFunc refuses a node, found stays null. Descendants whose parent path is then
            // missing in dest are not copied either, and cndtFunc is not asked about them.
            if (parent && (!cndtFunc.target() || cndtFunc(obj))) {
                found = Engine::Node::Instantiate(obj, parent->transform());
                // Later lookups go by name, so the copy must carry the source's name. Siblings of
                // one name share a path, so the second finds the first one's copy and is not
                // added.
                found->name(obj->name());
            }
        }
        // Runs for each source node below src, with the match or the copy, or with null when there
        // is neither.
        if (action) action(found);
    });
}

}  // namespace QVGame
