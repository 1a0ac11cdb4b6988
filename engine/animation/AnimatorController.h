#pragma once
// Controllers: layers of states, each playing a clip, with transitions between them on
// parameters and exit times. A controller is a shared asset; every animator keeps its own
// parameter values, positions and copies of the states' behaviours. An override controller
// plays another controller with some clips swapped.
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "animation/StateMachineBehaviour.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// Taken when every condition holds and, with an exit time, once the source state's normalised
// time passes it (its fraction, for looping states). A transition with neither is ignored.
struct AnimatorStateTransition {
    std::string destinationState;
    bool hasExitTime = false;
    float exitTime = 1;
    bool hasFixedDuration = true;  // duration in seconds, else in the source state's lengths
    float duration = 0.25f;
    float offset = 0;  // normalised start time in the destination
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name, tag;
    Ref<AnimationClip> motion;
    float speed = 1;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<Ref<StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController;

class RuntimeAnimatorController : public Object {
public:
    // Every clip the controller plays, each once, in state order.
    QV_PROPERTY std::vector<Ref<AnimationClip>> animationClips() const;
    // The layers and parameters played, after the overrides down to the plain controller.
    QV_HIDDEN virtual const AnimatorController* Source() const = 0;
    // The clip played for a clip of the source controller.
    QV_HIDDEN virtual AnimationClip* Resolve(AnimationClip* clip) const;
};

// Usually loaded as a data asset; the Add methods build one in code. The first layer is
// always at full weight.
class AnimatorController : public RuntimeAnimatorController {
public:
    AnimatorController() = default;
    // Layers up to the index are added as needed, the first named "Base Layer".
    void AddState(const std::string& name, AnimationClip* motion, int layer = 0);
    void AddParameter(const std::string& name, AnimatorControllerParameterType type);
    // From a state of the layer, or from any state with an empty source; false when a state
    // is missing.
    bool AddTransition(const std::string& from, const std::string& to, float duration,
                       bool hasExitTime, float exitTime, int layer = 0);
    // A condition on the latest transition from `from` to `to`.
    bool AddCondition(const std::string& from, const std::string& to, AnimatorConditionMode mode,
                      const std::string& parameter, float threshold, int layer = 0);

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    QV_HIDDEN const AnimatorController* Source() const override { return this; }
};

struct AnimationClipPair {
    Ref<AnimationClip> originalClip, overrideClip;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController();
    explicit AnimatorOverrideController(RuntimeAnimatorController* controller);

    // The number of clips of the wrapped controller, each of which may be overridden.
    QV_PROPERTY int overridesCount() const;
    // One pair per clip of the wrapped controller; the override is none when not set.
    std::vector<AnimationClipPair> GetOverrides() const;
    // Pairs whose original is not a clip of the wrapped controller are ignored.
    void ApplyOverrides(const std::vector<AnimationClipPair>& overrides);
    // The override of the clip of that name, none when not set or no such clip.
    AnimationClip* GetOverride(const std::string& originalName) const;
    void SetOverride(const std::string& originalName, AnimationClip* clip);

    QV_HIDDEN const AnimatorController* Source() const override;
    QV_HIDDEN AnimationClip* Resolve(AnimationClip* clip) const override;

    // The wrapped controller (itself possibly an override) and the pairs set; animators
    // playing this controller see a change at their next update.
    Ref<RuntimeAnimatorController> runtimeAnimatorController;
    std::vector<AnimationClipPair> overrides;
};

}  // namespace Engine
