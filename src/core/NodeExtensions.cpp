#include "core/NodeExtensions.h"

#include "base/Error.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

Engine::Node* Require(Engine::Node* node, const char* what) {
    if (!Engine::Object::IsValid(node))
        throw Engine::ArgumentError(std::string("NodeExtensions.") + what + ": the node is null");
    return node;
}

void SetLayer(Engine::Node* node, int layer, bool changeChildren) {
    node->layer(layer);
    if (!changeChildren) return;
    auto children = node->transform()->children();
    for (auto& k : children)
        if (k->node()) SetLayer(k->node(), layer, true);
}

}  // namespace

Engine::Node* NodeExtensions::FindChildNode(Engine::Node* node, const std::string& name) {
    Engine::Transform* t = Require(node, "FindChildNode")->transform()->Find(name);
    return t ? t->node() : nullptr;
}

void NodeExtensions::SetParentNode(Engine::Node* node, Engine::Node* parent,
                                   bool worldPositionStays) {
    Require(node, "SetParentNode")
        ->transform()
        ->SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
}

void NodeExtensions::SetLayerName(Engine::Node* node, const std::string& layerName,
                                  bool changeChildren) {
    SetLayer(Require(node, "SetLayerName"), Engine::Layers::NameToLayer(layerName), changeChildren);
}

std::string NodeExtensions::GetLayerName(Engine::Node* node) {
    return Engine::Layers::LayerToName(Require(node, "GetLayerName")->layer());
}

}  // namespace QVGame
