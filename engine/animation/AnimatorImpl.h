#pragma once
// The state an animator keeps: per layer the state playing, the one faded to and the fade;
// parameter values; its copies of the states' behaviours; the pose it drives.
#include <memory>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "animation/ClipEvents.h"
#include "animation/Pose.h"

namespace Engine {

struct Animator::Impl {
    struct Layer {
        int current = -1, next = -1;
        float time = 0, nextTime = 0;    // normalised
        float fade = 0, fadeLength = 0;  // seconds
        float weight = 1;
        bool fresh = false, nextFresh = false;  // entered since the last step
    };

    Ref<RuntimeAnimatorController> controller;
    const AnimatorController* source = nullptr;
    float speed = 1;
    std::vector<Layer> layers;
    std::vector<float> values;  // parameter values (bools and triggers as 0 or 1)
    // Per layer, per state: this animator's copies of the state's behaviours.
    std::vector<std::vector<std::vector<Ref<StateMachineBehaviour>>>> behaviours;
    std::unique_ptr<anim::Pose> pose;
    std::vector<anim::DueEvent> events;
    Ref<AnimatorController> held;  // keeps `source` from being freed and its address reused

    // An optimised hierarchy: the bones live in `skeleton`, a hidden top-level copy of the
    // model's frame; nodes kept in the model (exposed or carrying components) follow the
    // stand-in that took their place there.
    struct Kept {
        Ref<Transform> node, ghost;
        int siblingIndex = 0;
    };
    Ref<Node> skeleton;
    std::vector<Kept> kept;
    // The root the clips animate.
    Node* AnimatedRoot(Animator* self) const { return skeleton ? skeleton.Raw() : self->node(); }
    void SyncSkeleton(Animator* self);

    // The state of that layer, or null.
    const AnimatorState* State(int layer, int index) const;
    // The clip a state plays, after the overrides.
    AnimationClip* Clip(const AnimatorState* state) const;
    float Length(const AnimatorState* state) const;
    AnimatorStateInfo Info(int layer, int index, float time) const;
    // The (layer, state) of a name ("State" or "Layer.State") or hash, in the layer given or
    // the first that has it; (-1, -1) when there is none.
    std::pair<int, int> Find(int hash, int layer) const;
    int Parameter(const std::string& name, bool warn) const;

    // Follows a change of controller: default states, parameter defaults, behaviour copies.
    // False without a controller.
    bool Ready(Animator* self);
    void Setup(Animator* self);
    void Enter(Animator* self, int layer, int state, float time, bool asNext);
    void Exit(Animator* self, int layer, int state, float time);
    void StartFade(Animator* self, int layer, int state, float seconds, float offset);
    void Step(Animator* self, int layer, float dt);
    bool TryTransitions(Animator* self, int layer, float before, float after);
    bool Holds(const AnimatorStateTransition& t, float before, float after, bool loop) const;
    void Advance(int layer, int state, float& time, float dt, float weight, bool& fresh);
    void Pose(Animator* self);
};

float ClipLength(const AnimationClip* clip);

}  // namespace Engine
