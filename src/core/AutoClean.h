#pragma once
// Destroys the objects registered with it when it is destroyed with its node, each once;
// objects already gone are skipped.
#include <vector>

#include "base/Annotate.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class AutoClean : public Engine::Component {
public:
    // Registers obj with the node's AutoClean, adding one when the node has none. A null node
    // raises an argument error; a null object is not registered.
    static void Add(Engine::Node* node, Engine::Object* obj);
    static void Add(Engine::Node* node, const std::vector<Engine::Object*>& objs);

protected:
    void OnDestroyed() override;

private:
    void Register(Engine::Object* obj);

    // A set: no object twice.
    QV_TRANSIENT std::vector<Engine::Ref<Engine::Object>> m_objs;
};

}  // namespace QVGame
