#pragma once
// Code that runs with the states of a controller. The controller holds the prototypes; each
// animator plays with its own copies, made with the stored fields of the prototype, after
// which OnCreated runs.
#include <string>

#include "animation/AnimationClip.h"
#include "scene/Object.h"

namespace Engine {

class Animator;

// The hash by which animators name states, layers and parameters (CRC-32 of the UTF-8 text).
QV_HIDDEN int AnimatorHash(const std::string& name);

struct AnimatorStateInfo {
    int fullPathHash = 0;  // of "Layer.State"
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // grows past 1 as the state goes on
    float length = 0;          // seconds of one cycle at speed 1
    float speed = 1;
    bool loop = false;

    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0;
};

class StateMachineBehaviour : public Object {
public:
    QV_HIDDEN virtual void OnCreated() {}
    QV_HIDDEN virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*info*/,
                                        int /*layerIndex*/) {}
    QV_HIDDEN virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*info*/,
                                         int /*layerIndex*/) {}
    QV_HIDDEN virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*info*/,
                                       int /*layerIndex*/) {}
    // Root motion is not applied, so this is never called by the animator itself.
    QV_HIDDEN virtual void OnStateMove(Animator* /*animator*/, const AnimatorStateInfo& /*info*/,
                                       int /*layerIndex*/) {}
};

}  // namespace Engine
