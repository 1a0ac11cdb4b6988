#pragma once
// What Lua needs around animators: end events, state behaviours, play rate, clip lengths and
// state queries, and play and cross-fade with a null check.
#include <optional>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "models/animation/StateCustomCallback.h"
#include "scene/Node.h"

namespace QVGame {

class AnimatorUtil {
public:
    static void AddEndEvent2Clip(Engine::AnimationClip* clip);
    static void AddEndEvent2ClipNew(Engine::AnimationClip* clip);
    static void AddAnimatorEvent(Engine::Animator* animator,
                                 Engine::Callback<void(std::string)> callback);
    static void AddAnimatorEventNew(Engine::Animator* animator,
                                    Engine::Callback<void(std::string)> callback);
    static std::vector<Engine::Ref<StateCustomCallback>> GetStateCustomCallbacks(
        Engine::Animator* animator);

    static bool IsOptimizable(Engine::Node* node);
    // Through the node's ModelBonesOptimize (added when missing), the names kept as bones.
    static void OptimizeTransformHierarchyByComponent(Engine::Node* node,
                                                      std::optional<std::vector<std::string>> names,
                                                      bool isNeedChild);
    // The exposed bones: the given paths that resolve below the node, or the given names of
    // active nodes at and below it.
    static void OptimizeTransformHierarchyByPaths(Engine::Node* node,
                                                  const std::vector<std::string>& paths);
    static void OptimizeTransformHierarchyByNames(Engine::Node* node,
                                                  const std::vector<std::string>& names);
    static void DeoptimizeTransformHierarchy(Engine::Node* node);
    // Every active animator at and below the node plays at totalTime / leftTime.
    static void ResetPlayRate(Engine::Node* node, float leftTime, float totalTime);
    static float GetLength(Engine::Animator* animator, const std::string& name);
    // [length, loops (0 or 1), normalised time] of layer 0's current state.
    static std::vector<float> GetCurStateInfo(Engine::Animator* animator);
    // 1 for a loop (or no animator), 0 while playing, 2 once played through plus ex passes.
    static int IsCurChipLoopOrOver(Engine::Animator* animator);
    static int IsCurChipLoopOrOverEx(Engine::Animator* animator, float ex);
    static bool Play(Engine::Animator* animator, const std::string& state, int layer,
                     float normalizedTime);
    static bool CrossFade(Engine::Animator* animator, const std::string& state, float duration,
                          int layer, float offset, float transitionTime);

    // A cutscene camera inside a model: the node at c1/c2/c3 below it gets a "child4" whose
    // pose the rig's attachment on the node copies. A missing child is warned about.
    static void BindingCamera(Engine::Node* node, const std::string& childName1,
                              const std::string& childName2, const std::string& childName3);
    static void SetSceneCameraNearClip(float nearClip);
    static void SetSceneCameraFOV(int fov);
    static void PlayCameraActionByLua(Engine::Node* node, const std::string& childName,
                                      const std::string& stateName, float start, float scalex,
                                      float scalez);
};

}  // namespace QVGame
