#pragma once
// Operations over effect templates and models: effect nodes are named "_fx"; paths are the names
// from below a root down to a node; the skeleton id hashes a model's bone paths.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects/bones/ModelEffectInfo.h"
#include "scene/Node.h"

namespace QVGame {

class ModelEffectUtil {
public:
    static const std::string s_effectNodeFlag;

    // Replaces the list with the effect nodes found below the root, depth first.
    static void RefreshModelEffectInfo(Engine::Node* modelRoot,
                                       std::vector<ModelEffectMetadata>& list);
    static bool IsModelEffectNode(Engine::Node* node, bool flagTest);
    // The target (a new top-level copy of the source when none) with the source's local pose
    // and name.
    static Engine::Node* CopyNode(Engine::Node* source, Engine::Node* target);
    static std::string GetPathByNode(Engine::Node* node, Engine::Node* root);
    // With exceptLeaf the last segment is left out; a path of one segment then gives the node.
    static Engine::Node* GetNodeByPath(Engine::Node* node, const std::string& path,
                                       bool exceptLeaf);
    // -1 without a direct child "mesh" carrying a skinned renderer.
    static int GetSkeletonUID(Engine::Node* modelRoot);
    static std::string GetPrevPathByPath(const std::string& path);
    static std::string GetNodeNameByPath(const std::string& path);
    static bool IsOptimized(Engine::Node* node);
    static Engine::Node* FindChildByName(Engine::Node* node, const std::string& name);

private:
    static std::optional<std::vector<ModelEffectMetadata>> GetEffectInfoList(Engine::Node* root);
    static void ForeachChildrenDFS(
        Engine::Node* root, const std::function<void(Engine::Node*, const std::string&)>& callback,
        Engine::Node* start);
};

}  // namespace QVGame
