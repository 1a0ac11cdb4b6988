/*
 * Ties a loader to the life of a scene node: the node's destruction runs Trigger, which passes the
 * loader to ResourceLoader::DestroyLoader.
 */
#include "resources/loaders/AutoDestroyLoader.h"

#include "resources/ResourceLoader.h"
#include "scene/Node.h"

namespace QVGame {

AutoDestroyLoader::AutoDestroyLoader() {}

AutoDestroyLoader::~AutoDestroyLoader() {}

void AutoDestroyLoader::Setup(Engine::Node* instance, BaseLoader* loader) {
    if (!instance || !loader) return;
    instance->AddComponent<AutoDestroyLoader>()->loader = loader;
}

void AutoDestroyLoader::Trigger() {
    Engine::Ref<BaseLoader> held = std::move(loader);
    // Emptied before the call, so a repeated or nested Trigger finds nothing.
    loader = nullptr;
    if (held) ResourceLoader::DestroyLoader(held.Raw());
}

void AutoDestroyLoader::OnDestroyed() {
    Trigger();
}

}  // namespace QVGame
