/*
 * Runs a registered builder to load a scene and works out which root nodes it made by comparing
 * the world's roots before and after. A Scene is just a handle, and its queries look that handle
 * up in the shared tables behind S(). Membership is kept per root in an owner table that LoadScene
 * brings up to date; until then a root made between loads counts as part of the active scene.
 * Register a builder with AddScene before loading its name.
 */
#include "scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace Engine {
namespace {

struct Loaded {
    std::string name;
    // Turned off by a single-mode load while the entry itself stays, so an old handle still gives
    // its name and passes IsValid.
    bool loaded = true;
};

struct Scenes {
    std::map<std::string, Callback<void()>> builders;
    // Handle 1 is the scene the process starts in.
    std::map<int, Loaded> loaded{{1, {"Boot", true}}};
    int active = 1, next = 2;
    // Roots by instance id and the scene they were made in; unknown roots belong to the
    // active scene.
    std::map<int, int> owner;
    std::vector<Ref<Node>> kept;
    Multicast<void(Scene, LoadSceneMode)> onLoaded{nullptr};
};

Scenes& S() {
    static auto* s = new Scenes();
    return *s;
}

int OwnerOf(const Node* n) {
    auto& s = S();
    auto it = s.owner.find(n->GetInstanceID());
    return it == s.owner.end() ? s.active : it->second;
}

bool Kept(const Node* n) {
    for (auto& k : S().kept)
        if (k.Raw() == n) return true;
    return false;
}

}  // namespace

std::string Scene::name() const {
    auto it = S().loaded.find(handle);
    return it == S().loaded.end() ? std::string() : it->second.name;
}

bool Scene::IsValid() const {
    return S().loaded.count(handle) > 0;
}

bool Scene::isLoaded() const {
    auto it = S().loaded.find(handle);
    return it != S().loaded.end() && it->second.loaded;
}

std::vector<Ref<Node>> Scene::GetRootNodes() const {
    std::vector<Ref<Node>> out;
    if (!isLoaded()) return out;
    for (auto& r : World::Get().roots())
        if (r && r->IsAlive() && !r->IsDestroying() && !Kept(r.Raw()) && OwnerOf(r.Raw()) == handle)
            out.push_back(r);
    return out;
}

int Scene::rootCount() const {
    return int(GetRootNodes().size());
}

void SceneManager::AddScene(const std::string& name, Callback<void()> build) {
    S().builders[name] = std::move(build);
}

void SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    auto& s = S();
    auto it = s.builders.find(sceneName);
    if (it == s.builders.end()) {
        qv::LogError("Scene '" + sceneName + "' couldn't be loaded: no scene of that name");
        return;
    }
    // Holding references keeps these nodes' addresses from being reused during the load, so the
    // search after the build can tell old roots from new ones.
    std::vector<Ref<Node>> before = World::Get().roots();
    // Roots made since the last load belong to the scene that was active then, not to the one
    // that becomes active now.
    for (auto& r : before)
        if (r) s.owner.try_emplace(r->GetInstanceID(), s.active);
    if (mode == LoadSceneMode::Single) {
        for (auto& r : before)
            if (r && r->IsAlive() && !Kept(r.Raw())) Object::Destroy(r.Raw());
        for (auto& [handle, l] : s.loaded) l.loaded = false;
    }
    int handle = s.next++;
    s.loaded[handle] = {sceneName, true};
    // Set before the builder runs, so code in it that asks for the active scene gets the new one.
    s.active = handle;
    // The copy stays intact if the builder registers another one under its own name while it runs.
    Callback<void()> build = it->second;
    if (build) build();
    for (auto& r : World::Get().roots())
        if (std::find(before.begin(), before.end(), r) == before.end())
            s.owner[r->GetInstanceID()] = handle;
    // Forget roots that are gone, so that the table does not grow with every load.
    for (auto o = s.owner.begin(); o != s.owner.end();) {
        bool live = false;
        for (auto& r : World::Get().roots()) live = live || (r && r->GetInstanceID() == o->first);
        o = live ? std::next(o) : s.owner.erase(o);
    }
    std::erase_if(s.kept, [](const Ref<Node>& k) { return !k; });
    s.onLoaded.Invoke(Scene{handle}, mode);
}

Scene SceneManager::GetActiveScene() {
    return Scene{S().active};
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    // Handles grow and the map is walked in ascending order, so the last match is the newest:
    // loads 2 and 5 of one name give 5. Handle 0 is not handed out and stands for no scene.
    int best = 0;
    for (auto& [handle, l] : S().loaded)
        if (l.loaded && l.name == name) best = handle;
    return Scene{best};
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& [handle, l] : S().loaded) n += l.loaded ? 1 : 0;
    return n;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->transform()->root()->node();
    if (!Kept(root)) S().kept.emplace_back(root);
}

void SceneManager::AddSceneLoadedHandler(const Callback<void(Scene, LoadSceneMode)>& handler) {
    S().onLoaded.Add(handler);
}

void SceneManager::RemoveSceneLoadedHandler(const Callback<void(Scene, LoadSceneMode)>& handler) {
    S().onLoaded.Remove(handler);
}

}  // namespace Engine
