#pragma once
// Scenes by name. The project registers each scene it holds with a function that builds its
// objects; loading by name runs it now. Single mode first destroys every root object that is
// not kept across loads (the boot scene keeps its managers), Additive adds beside them. The
// loaded scene becomes the active one, in which objects made later are counted, and the
// scene-loaded handlers run. A name that no scene has is logged and loads nothing.
#include <string>
#include <vector>

#include "base/Callback.h"
#include "scene/Node.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct QV_VALUE Scene {
    int handle = 0;
    // Empty for an invalid scene.
    std::string name() const;
    bool IsValid() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<Ref<Node>> GetRootNodes() const;
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

class SceneManager {
public:
    // Adds or replaces the scene of that name.
    static void AddScene(const std::string& name, Callback<void()> build);
    static void LoadScene(const std::string& sceneName, LoadSceneMode mode);
    static Scene GetActiveScene();
    // The most recently loaded scene of that name, or an invalid one.
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();
    // The root of the node is kept when a scene loads in single mode.
    static void DontDestroyOnLoad(Node* node);
    static void AddSceneLoadedHandler(const Callback<void(Scene, LoadSceneMode)>& handler);
    static void RemoveSceneLoadedHandler(const Callback<void(Scene, LoadSceneMode)>& handler);
};

}  // namespace Engine
