#pragma once
// Plays a controller on the hierarchy below its node: per layer a current state and, during a
// cross-fade, the next one, blended by the fade's progress; layers above the first blend over
// it by their weight. Runs in the frame's animation phase while enabled, or by Update by hand
// (also while disabled). Disabled and enabled again, it starts over from the default states
// when enabled or first used, whichever comes first (so that a component enabled before it
// can still play a state), as it does when given a controller. Events of the clips played are
// sent by handler name to the components of this node, each once as the time passes it, also
// one at the very end of a clip.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimatorController.h"
#include "scene/Component.h"

namespace Engine {

namespace anim {
class Pose;
}

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    QV_PROPERTY RuntimeAnimatorController* runtimeAnimatorController() const;
    QV_PROPERTY void runtimeAnimatorController(RuntimeAnimatorController* value);
    QV_PROPERTY float speed() const;
    QV_PROPERTY void speed(float value);
    QV_PROPERTY int layerCount() const;
    QV_PROPERTY bool hasController() const;
    // Whether the hierarchy can be optimised (a controller, at least one node below, and not
    // optimised already).
    QV_PROPERTY bool isOptimizable() const;

    static int StringToHash(const std::string& name);

    // A state by name ("State" or "Layer.State") or hash; layer -1 finds it in any layer; a
    // normalised time of -infinity (the default) keeps the time when the state is already
    // playing and starts it from 0 otherwise. An unknown state logs a warning and changes
    // nothing.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(const std::string& stateName, int layer = -1, float fixedTime = 0);
    // Fades from what plays now to the state over a duration in the current state's lengths;
    // the offset is the state's normalised start time, and the fade begins that fraction of
    // the way through.
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0, float normalizedTransitionTime = 0);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0, float normalizedTransitionTime = 0);
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = 0);
    // Advances by deltaTime seconds (scaled by speed) and poses the hierarchy.
    void Update(float deltaTime);
    // Binds the hierarchy again (after nodes were added, renamed or removed).
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateID) const;
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    // Parameters by name; an unknown name logs a warning (reads give 0 or false).
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // This animator's copies of the behaviours of its states, of the class given (or all).
    std::vector<Ref<StateMachineBehaviour>> GetBehaviours(const TypeInfo* type) const;

    // Every enabled animator in the frame's animation phase.
    QV_HIDDEN static void AnimateAll(float deltaTime);
    // Optimised models' skeletons and kept nodes to where the model stands now.
    QV_HIDDEN static void SyncSkeletons();

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void OnDisable() override;
    QV_HIDDEN void OnDestroyed() override;
    // A copy plays the same controller at the same speed, from its default states.
    QV_HIDDEN void OnCopied(const Component& original) override;

private:
    friend class AnimatorUtility;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
