#pragma once
// Helpers on a node, its first argument. A null or destroyed node raises an argument error.
#include <string>

#include "scene/Node.h"

namespace QVGame {

class NodeExtensions {
public:
    // A child name or a "/"-separated path below node; "" is node itself. Null when missing.
    static Engine::Node* FindChildNode(Engine::Node* node, const std::string& name);
    // Under parent, or at the top level for none. Refused silently under a descendant.
    static void SetParentNode(Engine::Node* node, Engine::Node* parent, bool worldPositionStays);
    // An unknown name is layer -1, which the node refuses with an argument error.
    static void SetLayerName(Engine::Node* node, const std::string& layerName, bool changeChildren);
    static std::string GetLayerName(Engine::Node* node);
};

}  // namespace QVGame
