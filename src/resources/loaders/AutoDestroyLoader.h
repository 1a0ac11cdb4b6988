#pragma once
// Releases a loader when the scene object it sits on is destroyed (once, however often it is
// triggered).
#include "base/Ref.h"
#include "resources/loaders/BaseLoader.h"
#include "scene/Component.h"

namespace Engine {
class Node;
}

namespace QVGame {

class AutoDestroyLoader : public Engine::Component {
public:
    AutoDestroyLoader();
    ~AutoDestroyLoader() override;

    Engine::Ref<BaseLoader> loader;

    // Adds the component to the node and gives it the loader, when both are given.
    static void Setup(Engine::Node* instance, BaseLoader* loader);
    void Trigger();

protected:
    void OnDestroyed() override;
};

}  // namespace QVGame
