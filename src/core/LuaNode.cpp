/*
 * Forwards named calls to a Lua table kept on a node, either for one component or through a
 * subtree.
 */
#include "core/LuaNode.h"

#include "reflect/Type.h"
#include "scene/Transform.h"

namespace QVGame {

Engine::Table LuaNode::instance() const {
    return m_instance;
}

void LuaNode::instance(Engine::Table value) {
    m_instance = value;
}

void LuaNode::Call(const std::string& name) {
    if (m_instance) m_instance.CallMethod(name);
}

void LuaNode::CallRecursive(const std::string& name) {
    // Collected first: a call may change the hierarchy.
    auto nodes = node()->GetComponentsInChildren(Engine::TypeOf<LuaNode>(), false);
    // An entry whose Get gives null when its turn comes is skipped.
    for (auto& c : nodes)
        if (auto* n = static_cast<LuaNode*>(c.Get())) n->Call(name);
}

void LuaNode::SetupLuaNode(Engine::Node* node, Engine::Table table) {
    if (!node || node->GetComponent<LuaNode>()) return;
    node->AddComponent<LuaNode>()->instance(table);
}

// Lets go of the table, after which Call does nothing.
void LuaNode::OnDestroyed() {
    m_instance = Engine::Table();
}

}  // namespace QVGame
