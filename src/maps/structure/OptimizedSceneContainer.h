#pragma once
// Loads the project's scene "SceneWithShadowMask" on request and remembers it and its first
// root object, the container into which scripts place the objects of optimised maps.
#include <string>

#include "base/Callback.h"
#include "scene/Node.h"
#include "scene/SceneManager.h"

namespace QVGame {

class OptimizedSceneContainer {
public:
    static inline const std::string SceneWithShadowMask = "SceneWithShadowMask";

    QV_PROPERTY static Engine::Scene scene();
    QV_PROPERTY static void scene(const Engine::Scene& value);
    QV_PROPERTY static Engine::Node* root();
    QV_PROPERTY static void root(Engine::Node* value);

    // Loads the scene, replacing the loaded ones, unless the container lives and force is
    // false.
    static void LoadDefault(bool force);

private:
    QV_HIDDEN QV_NOSLOT static const Engine::Callback<void(Engine::Scene, Engine::LoadSceneMode)>&
    LoadedHandler();
    static void OnSceneWithShadowMaskLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);
};

}  // namespace QVGame
