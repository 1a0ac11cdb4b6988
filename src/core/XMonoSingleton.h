#pragma once
// The component singleton base. GetInstance adopts the one active T of the scene, or replaces
// several by a new one, or makes one on a node of its own, kept across scene loads. Destroying the
// instance sets the quitting flag, under which GetInstance answers null until another T wakes;
// destroying a duplicate leaves the flag alone. A subclass that overrides Awake or OnDestroyed
// calls the base's.
#include <mutex>
#include <string>

#include "base/TypeName.h"
#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/SceneManager.h"
#include "scene/World.h"

namespace QVGame {

template <class T>
class XMonoSingleton : public Engine::Component {
public:
    static T* GetInstance() {
        if (bAppQuitting) {
            instance = nullptr;
            return nullptr;
        }
        // Recursive: T's Awake runs inside and may ask for the instance itself.
        std::lock_guard<std::recursive_mutex> lock(locker);
        if (!instance) {
            auto found = Engine::World::Get().FindComponentsOf<T>();
            if (found.size() == 1) {
                instance = found.front();
                instance->node()->name(qv::ShortTypeName(typeid(T)));
                return instance.Raw();
            }
            for (auto& c : found) Engine::Object::Destroy(c->node());
            Engine::Ref<Engine::Node> node(
                new Engine::Node("(singleton)" + qv::TypeName(typeid(T))));
            instance = node->template AddComponent<T>();
            Engine::SceneManager::DontDestroyOnLoad(node.Raw());
        }
        return instance.Get();
    }

protected:
    void Awake() override { bAppQuitting = false; }
    void OnDestroyed() override {
        if (instance.Raw() == this) bAppQuitting = true;
    }

private:
    static inline Engine::Ref<T> instance;
    static inline std::recursive_mutex locker;
    static inline bool bAppQuitting = false;
};

}  // namespace QVGame
