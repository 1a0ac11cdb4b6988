#pragma once
// Holds a Lua table whose named functions can be called on one node or a whole active subtree.
#include <string>

#include "scene/Component.h"
#include "scene/Node.h"
#include "script/Table.h"

namespace QVGame {

class LuaNode : public Engine::Component {
public:
    QV_PROPERTY Engine::Table instance() const;
    QV_PROPERTY void instance(Engine::Table value);
    // Calls table[name](table) when the table has that function.
    void Call(const std::string& name);
    // Call(name) on every LuaNode of this node and its active descendants, in hierarchy order.
    void CallRecursive(const std::string& name);
    // Gives the node a LuaNode holding the table; a node that has one keeps it unchanged.
    static void SetupLuaNode(Engine::Node* node, Engine::Table table);

protected:
    void OnDestroyed() override;

private:
    Engine::Table m_instance;
};

}  // namespace QVGame
