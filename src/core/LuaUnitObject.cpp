/*
 * Init files the hierarchy's transforms by node name, and FindInnerNode answers from that
 * snapshot.
 */
#include "core/LuaUnitObject.h"

#include "base/Error.h"
#include "scene/Node.h"

namespace QVGame {

void LuaUnitObject::Init() {
    // emplace discards an earlier index, so running Init again picks up nodes added or renamed
    // since.
    m_innerNodes.emplace();
    File(transform());
}

void LuaUnitObject::File(Engine::Transform* t) {
    (*m_innerNodes)[t->node()->name()] = Engine::Ref<Engine::Transform>(t);
    for (auto& child : t->children()) File(child.Raw());
}

Engine::Node* LuaUnitObject::FindInnerNode(const std::string& name) const {
    if (!m_innerNodes) throw Engine::Error("LuaUnitObject.FindInnerNode: Init has not run");
    auto it = m_innerNodes->find(name);
    if (it == m_innerNodes->end() || !it->second) return nullptr;
    return it->second->node();
}

}  // namespace QVGame
