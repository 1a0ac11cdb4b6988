/*
 * Builds controllers out of layers, states and transitions, and lets an override controller swap
 * clips on top of another controller without changing it. Source follows a chain of overrides down
 * to the controller that holds the states; Resolve turns a state's clip into the one to play,
 * asking the outermost override first. Transitions name their states, so both states must be added
 * before the transition between them, and the transition before its conditions.
 */
#include "animation/AnimatorController.h"

#include <algorithm>

#include "base/Error.h"

namespace Engine {

std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> out;
    const AnimatorController* s = Source();
    if (!s) return out;
    for (const auto& layer : s->layers)
        for (const auto& state : layer.states) {
            // Lists what really plays, after overrides. Two states whose clips resolve to the same
            // one give a single entry, at its first place.
            AnimationClip* clip = state.motion ? Resolve(state.motion.Raw()) : nullptr;
            if (clip && std::none_of(out.begin(), out.end(),
                                     [&](const Ref<AnimationClip>& c) { return c.Raw() == clip; }))
                out.emplace_back(clip);
        }
    return out;
}

AnimationClip* RuntimeAnimatorController::Resolve(AnimationClip* clip) const {
    return clip;
}

void AnimatorController::AddState(const std::string& name, AnimationClip* motion, int layer) {
    // The upper bound also keeps a wrong number from filling the list with empty layers below.
    if (layer < 0 || layer > 63) throw ArgumentError("AnimatorController.AddState: bad layer");
    // Gaps are filled: a first state on layer 2 creates "Base Layer", "Layer 1" and "Layer 2", the
    // first two without states.
    while (int(layers.size()) <= layer)
        layers.push_back({layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()),
                          1,
                          "",
                          {},
                          {}});
    AnimatorState state;
    state.name = name;
    state.motion = Ref<AnimationClip>(motion);
    layers[size_t(layer)].states.push_back(std::move(state));
}

void AnimatorController::AddParameter(const std::string& name,
                                      AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    parameters.push_back(p);
}

namespace {

// The pointer leads into layer.states, so it holds only until a state is added. Of equal names the
// first is found.
AnimatorState* StateNamed(AnimatorControllerLayer& layer, const std::string& name) {
    for (auto& s : layer.states)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

bool AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                       float duration, bool hasExitTime, float exitTime,
                                       int layer) {
    if (layer < 0 || layer >= int(layers.size())) return false;
    auto& L = layers[size_t(layer)];
    AnimatorState* source = from.empty() ? nullptr : StateNamed(L, from);
    // A misspelt name fails here instead of leaving a transition that leads nowhere. An empty from
    // is no error: it selects the layer's any-state list.
    if ((!from.empty() && !source) || !StateNamed(L, to)) return false;
    AnimatorStateTransition t;
    t.destinationState = to;
    t.duration = duration;
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    (source ? source->transitions : L.anyStateTransitions).push_back(t);
    return true;
}

bool AnimatorController::AddCondition(const std::string& from, const std::string& to,
                                      AnimatorConditionMode mode, const std::string& parameter,
                                      float threshold, int layer) {
    if (layer < 0 || layer >= int(layers.size())) return false;
    auto& L = layers[size_t(layer)];
    AnimatorState* source = from.empty() ? nullptr : StateNamed(L, from);
    if (!from.empty() && !source) return false;
    auto& list = source ? source->transitions : L.anyStateTransitions;
    // Searched from the back, so of several transitions to the same state the one added last gets
    // the condition. Add each transition's conditions before the next transition to that state.
    for (auto t = list.rbegin(); t != list.rend(); ++t)
        if (t->destinationState == to) {
            t->conditions.push_back({mode, parameter, threshold});
            return true;
        }
    return false;
}

AnimatorOverrideController::AnimatorOverrideController() = default;

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController* controller)
    : runtimeAnimatorController(controller) {}

const AnimatorController* AnimatorOverrideController::Source() const {
    // A chain that leads back to itself plays nothing.
    const RuntimeAnimatorController* c = runtimeAnimatorController.Raw();
    // The test against this misses a loop further down, such as A over B over C over B, when asked
    // of A; the depth limit ends that one. A straight chain with 16 overrides below this one gives
    // null as well.
    for (int depth = 0; c && depth < 16; ++depth) {
        if (auto* o = dynamic_cast<const AnimatorOverrideController*>(c)) {
            if (o == this) return nullptr;
            c = o->runtimeAnimatorController.Raw();
        } else {
            return c->Source();
        }
    }
    return nullptr;
}

namespace {

// The clips of the source controller, each once: the originals the pairs refer to.
std::vector<AnimationClip*> Originals(const AnimatorController* s) {
    std::vector<AnimationClip*> out;
    if (!s) return out;
    for (const auto& layer : s->layers)
        for (const auto& state : layer.states)
            if (state.motion && std::find(out.begin(), out.end(), state.motion.Raw()) == out.end())
                out.push_back(state.motion.Raw());
    return out;
}

}  // namespace

AnimationClip* AnimatorOverrideController::Resolve(AnimationClip* clip) const {
    // A pair without an override clip is passed over, so the inner controller still decides about
    // that clip.
    for (const auto& p : overrides)
        if (p.originalClip.Raw() == clip && p.overrideClip) return p.overrideClip.Raw();
    const RuntimeAnimatorController* inner = runtimeAnimatorController.Raw();
    // Source is null for a chain that loops, where Resolve would otherwise call itself without
    // end. The inner controller gets the original clip, and its answer is final: if it turns walk
    // into run, a pair for run out here doesn't apply to that state.
    return inner && inner != this && Source() ? inner->Resolve(clip) : clip;
}

int AnimatorOverrideController::overridesCount() const {
    return int(Originals(Source()).size());
}

// Gives one pair per original, with an empty override where this controller sets none.
// Replacements made by an inner controller don't show up here.
std::vector<AnimationClipPair> AnimatorOverrideController::GetOverrides() const {
    std::vector<AnimationClipPair> out;
    for (AnimationClip* original : Originals(Source())) {
        AnimationClipPair pair{Ref<AnimationClip>(original), {}};
        for (const auto& p : overrides)
            if (p.originalClip.Raw() == original) pair.overrideClip = p.overrideClip;
        out.push_back(pair);
    }
    return out;
}

void AnimatorOverrideController::ApplyOverrides(const std::vector<AnimationClipPair>& pairs) {
    const auto originals = Originals(Source());
    for (const auto& p : pairs) {
        // Pairs for clips the source doesn't play are dropped silently. Without a source that is
        // all of them, so the controller has to be set before its overrides.
        if (!p.originalClip ||
            std::find(originals.begin(), originals.end(), p.originalClip.Raw()) == originals.end())
            continue;
        auto at = std::find_if(overrides.begin(), overrides.end(), [&](const AnimationClipPair& o) {
            return o.originalClip.Raw() == p.originalClip.Raw();
        });
        // An empty override is stored like any other, which is how a replacement is taken back.
        if (at != overrides.end())
            at->overrideClip = p.overrideClip;
        else
            overrides.push_back(p);
    }
}

// Null means either that no original has the name or that it has no override here.
AnimationClip* AnimatorOverrideController::GetOverride(const std::string& originalName) const {
    for (const auto& p : GetOverrides())
        if (p.originalClip->name() == originalName) return p.overrideClip.Raw();
    return nullptr;
}

void AnimatorOverrideController::SetOverride(const std::string& originalName, AnimationClip* clip) {
    for (AnimationClip* original : Originals(Source()))
        if (original->name() == originalName) {
            ApplyOverrides({{Ref<AnimationClip>(original), Ref<AnimationClip>(clip)}});
            // Only the first original of that name is changed, which matches the one GetOverride
            // reads.
            return;
        }
}

}  // namespace Engine
