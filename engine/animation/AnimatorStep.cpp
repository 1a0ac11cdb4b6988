// How an animator moves on: time, transitions, fades, behaviours, events and the pose.
#include <zlib.h>
#include <algorithm>
#include <cmath>

#include "animation/AnimatorImpl.h"
#include "base/Log.h"

namespace Engine {
// Moves an animator's layers on and turns them into a pose. Ready calls Setup when the
// controller's source differs from the one last set up, and that fills the layers, parameter
// values and behaviour copies the other methods index, so it has to come first. Step then advances
// each layer's state and either carries on a fade or looks for a transition, which goes through
// StartFade, Exit and Enter. Events passed on the way are only queued in `events`. Pose reads the
// resulting layer times and fade to sample the clips, so it belongs after the steps.
int AnimatorHash(const std::string& name) {
    return int(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()))));
}

// Matches the bare name or the one with its layer: state "Run" of layer "Base Layer" answers to
// "Run" and to "Base Layer.Run".
bool AnimatorStateInfo::IsName(const std::string& name) const {
    const int h = AnimatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const {
    return AnimatorHash(tag) == tagHash;
}

// The result is above zero for every clip, null included, so Advance can divide by it.
float ClipLength(const AnimationClip* clip) {
    const float l = clip ? clip->length() : 0;
    return l > 0 ? l : 1;  // a state without a clip lasts a second
}

// Null for any index out of range, so callers may pass the -1 of an absent current or next state.
// The pointer leads into the controller asset, not to a copy.
const AnimatorState* Animator::Impl::State(int layer, int index) const {
    if (!source || layer < 0 || layer >= int(source->layers.size())) return nullptr;
    const auto& states = source->layers[size_t(layer)].states;
    return index >= 0 && index < int(states.size()) ? &states[size_t(index)] : nullptr;
}

AnimationClip* Animator::Impl::Clip(const AnimatorState* state) const {
    if (!state || !state->motion) return nullptr;
    // Resolved at each call rather than stored, so a changed override takes effect without a new
    // Setup.
    return controller ? controller->Resolve(state->motion.Raw()) : state->motion.Raw();
}

float Animator::Impl::Length(const AnimatorState* state) const {
    return ClipLength(Clip(state));
}

// The time comes from the caller because Exit also reports states the layer has already left. A
// missing state gives a default info.
AnimatorStateInfo Animator::Impl::Info(int layer, int index, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = State(layer, index);
    if (!s) return info;
    info.shortNameHash = AnimatorHash(s->name);
    info.fullPathHash = AnimatorHash(source->layers[size_t(layer)].name + "." + s->name);
    info.tagHash = AnimatorHash(s->tag);
    info.normalizedTime = time;
    info.length = Length(s);
    info.speed = s->speed;
    const AnimationClip* clip = Clip(s);
    info.loop = clip && clip->isLooping();
    return info;
}

std::pair<int, int> Animator::Impl::Find(int hash, int layer) const {
    if (!source) return {-1, -1};
    for (int l = 0; l < int(source->layers.size()); ++l) {
        // A negative layer searches them all, and the first match wins.
        if (layer >= 0 && l != layer) continue;
        const auto& L = source->layers[size_t(l)];
        for (int i = 0; i < int(L.states.size()); ++i) {
            const std::string& name = L.states[size_t(i)].name;
            if (AnimatorHash(name) == hash || AnimatorHash(L.name + "." + name) == hash)
                return {l, i};
        }
    }
    return {-1, -1};
}

int Animator::Impl::Parameter(const std::string& name, bool warn) const {
    // Also bounded by `values`, which Setup sized: a parameter added to the asset since then is
    // not found and cannot index past the end.
    if (source)
        for (size_t i = 0; i < source->parameters.size() && i < values.size(); ++i)
            if (source->parameters[i].name == name) return int(i);
    if (warn) qv::LogWarning("Animator: no parameter named '" + name + "'");
    return -1;
}

bool Animator::Impl::Ready(Animator* self) {
    if (!controller) return false;
    // Compares sources, not controllers: going from a controller to an override of it keeps
    // states, times and parameter values.
    if (controller->Source() != source) Setup(self);
    return source != nullptr;
}

void Animator::Impl::Setup(Animator* self) {
    source = controller ? controller->Source() : nullptr;
    held = Ref<AnimatorController>(const_cast<AnimatorController*>(source));
    layers.clear();
    values.clear();
    behaviours.clear();
    if (!pose) pose = std::make_unique<anim::Pose>(AnimatedRoot(self));
    pose->Clear();
    if (!source) return;
    // One value per parameter in the asset's order, so an index from Parameter serves both lists.
    // Triggers start at 0 whatever their defaults say.
    for (const auto& p : source->parameters)
        values.push_back(p.type == AnimatorControllerParameterType::Float ? p.defaultFloat
                         : p.type == AnimatorControllerParameterType::Int ? float(p.defaultInt)
                         : p.type == AnimatorControllerParameterType::Bool
                             ? (p.defaultBool ? 1.f : 0.f)
                             : 0.f);
    for (const auto& L : source->layers) {
        auto& copies = behaviours.emplace_back();
        for (const auto& state : L.states) {
            // Added even for a state without behaviours, so that layer and state indices match the
            // asset's.
            auto& mine = copies.emplace_back();
            for (const auto& proto : state.behaviours) {
                const TypeInfo* t = DynamicType(proto.Raw(), nullptr);
                if (!proto || !t || !t->create) continue;
                Ref<RefCounted> made(t->create());
                auto* b = dynamic_cast<StateMachineBehaviour*>(made.Raw());
                if (!b) continue;
                // Only stored fields are copied from the asset's behaviour; the rest keep what
                // creation gave them. OnCreated comes afterwards and so sees the stored values.
                for (auto* f : t->AllFields())
                    if ((f->flags & kFieldStored) && f->type->assign)
                        f->type->assign(f->address(static_cast<RefCounted*>(b)),
                                        f->address(static_cast<RefCounted*>(proto.Raw())));
                b->OnCreated();
                mine.emplace_back(b);
            }
        }
        Layer run;
        run.weight = layers.empty() ? 1 : L.defaultWeight;
        layers.push_back(run);
    }
    // A separate pass, so that every layer exists before the first OnStateEnter runs.
    for (int l = 0; l < int(layers.size()); ++l) {
        const auto& L = source->layers[size_t(l)];
        int first = L.states.empty() ? -1 : 0;
        // An unknown or empty default name leaves the first state; among equal names the last
        // wins. A layer without states stays at -1, and Step passes over it.
        for (int i = 0; i < int(L.states.size()); ++i)
            if (L.states[size_t(i)].name == L.defaultState) first = i;
        if (first >= 0) Enter(self, l, first, 0, false);
    }
}

// Records the state before calling its behaviours, so they find it already in the layer. `state`
// must be a valid index, as Find and Setup supply. The fresh flag lets the next Advance include an
// event lying exactly at the start time.
void Animator::Impl::Enter(Animator* self, int layer, int state, float time, bool asNext) {
    Layer& L = layers[size_t(layer)];
    if (asNext) {
        L.next = state, L.nextTime = time, L.nextFresh = true;
    } else {
        L.current = state, L.time = time, L.fresh = true;
    }
    if (layer < int(behaviours.size()) && state < int(behaviours[size_t(layer)].size())) {
        const auto copies = behaviours[size_t(layer)][size_t(state)];  // a call may set up anew
        for (auto& b : copies) b->OnStateEnter(self, Info(layer, state, time), layer);
    }
}

// Only notifies the behaviours; moving `current` and `next` is left to the caller.
void Animator::Impl::Exit(Animator* self, int layer, int state, float time) {
    if (layer < int(behaviours.size()) && state >= 0 &&
        state < int(behaviours[size_t(layer)].size())) {
        const auto copies = behaviours[size_t(layer)][size_t(state)];
        for (auto& b : copies) b->OnStateExit(self, Info(layer, state, time), layer);
    }
}

}  // namespace Engine

namespace Engine {

// Moves a state's normalised time on and queues the events of its clip that it passed.
void Animator::Impl::Advance(int layer, int state, float& time, float dt, float weight,
                             bool& fresh) {
    const AnimatorState* s = State(layer, state);
    if (!s) return;
    AnimationClip* clip = Clip(s);
    const float before = time;
    // Seconds become a fraction of the clip: 0.5 s at speed 2 on a 4 s clip adds 0.25.
    const float step = dt * s->speed / ClipLength(clip);
    // An infinite or NaN step leaves the time alone, as it could never recover from one.
    if (std::isfinite(step)) time += step;
    // At weight zero time still moves but nothing is queued. Backward play queues nothing either,
    // since CollectEvents wants `to` no less than `from`.
    if (weight > 0) anim::CollectEvents(clip, before, time, fresh, events);
    fresh = false;
}

bool Animator::Impl::Holds(const AnimatorStateTransition& t, float before, float after,
                           bool loop) const {
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (t.hasExitTime) {
        if (loop && t.exitTime < 1) {  // each cycle as it passes the fraction
            // True only in the step that crosses the fraction. With exit time 0.75, going from 1.7
            // to 1.8 compares floor(1.05) with floor(0.95) and holds; 1.8 to 1.9 does not.
            // Conditions unmet at that moment wait for the next cycle.
            if (!(std::floor(after - t.exitTime) > std::floor(before - t.exitTime))) return false;
        } else if (after < t.exitTime) {
            return false;
        }
    }
    for (const auto& c : t.conditions) {
        const int p = Parameter(c.parameter, false);
        // An unknown parameter blocks the transition, silently because this is asked at every
        // step.
        if (p < 0) return false;
        const float v = values[size_t(p)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Impl::StartFade(Animator* self, int layer, int state, float seconds, float offset) {
    Layer& L = layers[size_t(layer)];
    // The old state exits and the fade's target becomes current with its time kept, leaving `next`
    // free for the new target.
    if (L.next >= 0) {  // a fade under way ends where it is
        Exit(self, layer, L.current, L.time);
        L.current = L.next, L.time = L.nextTime, L.next = -1;
    }
    // Zero, negative and NaN durations switch at once, as does a layer with nothing to fade from.
    if (!(seconds > 0) || L.current < 0) {
        if (L.current >= 0) Exit(self, layer, L.current, L.time);
        Enter(self, layer, state, offset, false);
        return;
    }
    L.fade = 0, L.fadeLength = seconds;
    Enter(self, layer, state, offset, true);
}

// The state's own transitions go first, in order, then those from any state. The first that holds
// and has a destination in this layer is taken.
bool Animator::Impl::TryTransitions(Animator* self, int layer, float before, float after) {
    const auto& L = source->layers[size_t(layer)];
    const int current = layers[size_t(layer)].current;
    const AnimatorState* s = State(layer, current);
    const AnimationClip* clip = Clip(s);
    const bool loop = clip && clip->isLooping();
    auto take = [&](const AnimatorStateTransition& t) {
        const auto [l, target] = Find(AnimatorHash(t.destinationState), layer);
        // Returning before the triggers are cleared leaves them set for a later transition in the
        // list.
        if (target < 0) return false;
        // Triggers are used up by the transition that read them.
        for (const auto& c : t.conditions) {
            const int p = Parameter(c.parameter, false);
            if (p >= 0 &&
                source->parameters[size_t(p)].type == AnimatorControllerParameterType::Trigger)
                values[size_t(p)] = 0;
        }
        // A duration of 0.25 that is not fixed means 1 s when the source state's clip lasts 4 s.
        const float seconds = t.hasFixedDuration ? t.duration : t.duration * Length(s);
        StartFade(self, layer, target, seconds, t.offset);
        return true;
    };
    if (s)
        for (const auto& t : s->transitions)
            if (Holds(t, before, after, loop) && take(t)) return true;
    for (const auto& t : L.anyStateTransitions) {
        // Without this, a condition that stays true would restart the playing state again and
        // again.
        if (s && t.destinationState == s->name) continue;
        if (Holds(t, before, after, loop) && take(t)) return true;
    }
    return false;
}

void Animator::Impl::Step(Animator* self, int layer, float dt) {
    Layer& L = layers[size_t(layer)];
    if (L.current < 0) return;
    // Taken before the fade moves on, so events of both states are judged by the weights at the
    // start of the step.
    const float fadeWeight = L.next >= 0 && L.fadeLength > 0 ? L.fade / L.fadeLength : 0;
    const float before = L.time;
    Advance(layer, L.current, L.time, dt, 1 - fadeWeight, L.fresh);
    if (L.next >= 0) {
        Advance(layer, L.next, L.nextTime, dt, fadeWeight, L.nextFresh);
        L.fade += dt;
        if (L.fade >= L.fadeLength) {
            const int old = L.current;
            const float oldTime = L.time;
            // The target is made current before Exit, so behaviours told of the end already find
            // the new state in place; the old index and time are saved for the call.
            L.current = L.next, L.time = L.nextTime, L.next = -1;
            Exit(self, layer, old, oldTime);
        }
    } else {
        // Reached only without a fade, so a transition cannot interrupt another; the earliest
        // chance is the step after the fade ends.
        TryTransitions(self, layer, before, L.time);
    }
}

void Animator::Impl::Pose(Animator* self) {
    // Optimising or restoring the hierarchy changes the animated root, and a pose bound to the
    // former one would drive the wrong nodes.
    if (!pose || pose->root() != AnimatedRoot(self))
        pose = std::make_unique<anim::Pose>(AnimatedRoot(self));
    SyncSkeleton(self);
    pose->BeginBlend();
    for (int l = 0; l < int(layers.size()); ++l) {
        const Layer& L = layers[size_t(l)];
        const AnimatorState* s = State(l, L.current);
        if (!s) continue;
        const float f = L.next >= 0 && L.fadeLength > 0 ? std::min(L.fade / L.fadeLength, 1.f) : 0;
        pose->BeginLayer();
        auto sample = [&](const AnimatorState* st, float time, float weight) {
            AnimationClip* clip = Clip(st);
            if (!clip) return;
            const float length = clip->length();
            // At time 2.25 a looping 2 s clip is sampled at 0.5 s, while one that does not loop
            // stays at its end, 2 s.
            const float t = clip->isLooping()
                                ? anim::WrapTime(time * length, length, WrapMode::Loop)
                                : std::clamp(time, 0.f, 1.f) * length;
            pose->Sample(clip, t, weight);
        };
        sample(s, L.time, 1 - f);
        if (const AnimatorState* n = State(l, L.next)) sample(n, L.nextTime, f);
        pose->EndLayer(l == 0 ? 1 : L.weight);
    }
    pose->Apply();
    SyncSkeleton(self);
}

// The skeleton stands where the model stands, and each kept node where its stand-in is.
void Animator::Impl::SyncSkeleton(Animator* self) {
    if (!skeleton || !self->node()) return;
    Transform* model = self->transform();
    Transform* s = skeleton->transform();
    s->SetPositionAndRotation(model->position(), model->rotation());
    // The skeleton has no parent, so its local scale has to carry the model's whole world scale.
    s->localScale(model->lossyScale());
    for (const auto& k : kept)
        if (Object::IsValid(k.node.Raw()) && Object::IsValid(k.ghost.Raw()))
            k.node->SetPositionAndRotation(k.ghost->position(), k.ghost->rotation());
}

}  // namespace Engine
