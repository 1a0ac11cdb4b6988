#pragma once
// Paths, look-ups and walks over node hierarchies. A path is the names from below a root down
// to a node, joined by "/", never beginning with "/". A null node raises an argument error
// where a node is required; actions' errors pass on to the caller.
#include <string>

#include "base/Callback.h"
#include "scene/Node.h"

namespace QVGame {

class XSceneObjectTools {
public:
    using NodeAction = Engine::Callback<void(Engine::Node*)>;

    // From the child of root (the topmost ancestor when root is null or not above obj) to obj.
    static std::string GetPathBySceneObject(Engine::Node* obj, Engine::Node* root);
    // With isExceptLeafNode the leaf's parent is sought, and the path must hold a "/".
    static Engine::Node* GetSceneObjectByPath(Engine::Node* node, const std::string& path,
                                              bool isExceptLeafNode);
    // obj, then each child's subtree in index order; an inactive node and what lies below it
    // only with includeinactive. The nodes are gathered before the first call.
    static void Traverse(Engine::Node* obj, NodeAction action, bool includeinactive);
    // Each node before its descendants, siblings from the last to the first.
    static void TraverseDFS(Engine::Node* obj, NodeAction action);
    // Level by level, siblings in index order.
    static void TraverseBFS(Engine::Node* obj, NodeAction action);
    // Copies into dest every part of src that dest lacks, under the parent of the same path and
    // with the same local placement and name, when cndtFunc is none or agrees. The action gets,
    // for each node below src, the node of dest at its path (found or copied) or null.
    static void UnionSceneObject(Engine::Node* dest, Engine::Node* src, NodeAction action,
                                 Engine::Callback<bool(Engine::Node*)> cndtFunc);
};

}  // namespace QVGame
