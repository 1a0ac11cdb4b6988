#pragma once
// Small scene functions for Lua.
#include "scene/Node.h"
#include "scene/SceneManager.h"

namespace QVGame {

class SceneUtil {
public:
    // Every root object of a valid scene active or inactive; an invalid scene is ignored.
    static void SetSceneRootsActive(const Engine::Scene& scene, bool active);
    // Editor views that this client has not: they do nothing.
    static void ShowDepthTextureEffectInSceneView(Engine::Node* root);
    static void TestShadowShaderInEditor(Engine::Node* object);
};

}  // namespace QVGame
