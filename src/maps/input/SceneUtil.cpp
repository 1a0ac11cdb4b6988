/*
 * Switches all root nodes of a scene on or off together; the two editor entry points accept a node
 * and do nothing with it.
 */
#include "maps/input/SceneUtil.h"

namespace QVGame {

void SceneUtil::SetSceneRootsActive(const Engine::Scene& scene, bool active) {
    if (!scene.IsValid()) return;
    for (auto& root : scene.GetRootNodes())
        if (root) root->SetActive(active);
}

void SceneUtil::ShowDepthTextureEffectInSceneView(Engine::Node* root) {
    (void)root;
}

void SceneUtil::TestShadowShaderInEditor(Engine::Node* object) {
    (void)object;
}

}  // namespace QVGame
