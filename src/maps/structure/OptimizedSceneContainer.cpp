/*
 * Keeps one static scene and root node, filled by the load event rather than by the load request.
 * LoadDefault subscribes the handler and starts the load; the handler stores the scene with its
 * first root and unsubscribes. Until then both getters return their earlier values.
 */
#include "maps/structure/OptimizedSceneContainer.h"

namespace QVGame {
namespace {

Engine::Scene s_scene;
Engine::Ref<Engine::Node> s_root;

}  // namespace

Engine::Scene OptimizedSceneContainer::scene() {
    return s_scene;
}

void OptimizedSceneContainer::scene(const Engine::Scene& value) {
    s_scene = value;
}

Engine::Node* OptimizedSceneContainer::root() {
    return s_root.Get();
}

void OptimizedSceneContainer::root(Engine::Node* value) {
    s_root = value;
}

const Engine::Callback<void(Engine::Scene, Engine::LoadSceneMode)>&
OptimizedSceneContainer::LoadedHandler() {
    // Adding and removing both use this one static callback, so the removal names the handler that
    // was added.
    static const Engine::Callback<void(Engine::Scene, Engine::LoadSceneMode)> handler(
        &OptimizedSceneContainer::OnSceneWithShadowMaskLoaded);
    return handler;
}

void OptimizedSceneContainer::LoadDefault(bool force) {
    if (!force && s_root) return;
    const auto& handler = LoadedHandler();
    // Subscribed once while a load is pending.
    Engine::SceneManager::RemoveSceneLoadedHandler(handler);
    Engine::SceneManager::AddSceneLoadedHandler(handler);
    Engine::SceneManager::LoadScene(SceneWithShadowMask, Engine::LoadSceneMode::Single);
}

void OptimizedSceneContainer::OnSceneWithShadowMaskLoaded(Engine::Scene scene,
                                                          Engine::LoadSceneMode mode) {
    (void)mode;
    // Another scene may finish first; it is ignored and the subscription stays.
    if (scene.name() != SceneWithShadowMask) return;
    s_scene = scene;
    auto roots = scene.GetRootNodes();
    // Without any root objects a new node becomes the container.
    s_root = roots.empty() ? new Engine::Node("NewOptimizedSceneContainer") : roots.front().Get();
    Engine::SceneManager::RemoveSceneLoadedHandler(LoadedHandler());
}

}  // namespace QVGame
