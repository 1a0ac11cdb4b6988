#pragma once
// Indexes the nodes of a hierarchy by name, inactive ones included; a later node of the same
// name in hierarchy order replaces an earlier one.
#include <map>
#include <optional>
#include <string>

#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class LuaUnitObject : public Engine::Component {
public:
    void Init();
    // The node filed under the name while it exists, else none. Raises before Init.
    Engine::Node* FindInnerNode(const std::string& name) const;

private:
    void File(Engine::Transform* t);
    std::optional<std::map<std::string, Engine::Ref<Engine::Transform>>> m_innerNodes;
};

}  // namespace QVGame
