/*
 * Plays controller states. Each frame a running animator steps its layers, tells the behaviours of
 * the playing states, poses the hierarchy and then sends the clip events that came due. The
 * playback data sits in Impl, and methods that change it call Ready before they touch a layer or
 * parameter. Clearing source makes the next Ready start from the default states, which is how both
 * a new controller and disabling reset playback. Enabled animators are kept in a roster, whose
 * hooks drive the animation phase and, later in the frame, the skeletons.
 */
#include "animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimatorImpl.h"
#include "base/Format.h"
#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Roster.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace Engine {
namespace {

Roster<Animator>& Running() {
    static Roster<Animator> roster([] {
        World::Get().AddHook(World::Hook::Animate, [] { Animator::AnimateAll(Time::deltaTime()); });
        // After the late updates moved models, before skinned renderers bend by the skeletons.
        World::Get().AddHook(
            World::Hook::Render, [] { Animator::SyncSkeletons(); }, -3);
    });
    return roster;
}

}  // namespace

Animator::Animator() : impl_(std::make_unique<Impl>()) {}

Animator::~Animator() {
    // Repeated here for an animator that dies without being disabled first, so that the roster
    // keeps no pointer to it.
    Running().Remove(this);
}

int Animator::StringToHash(const std::string& name) {
    return AnimatorHash(name);
}

RuntimeAnimatorController* Animator::runtimeAnimatorController() const {
    return impl_->controller.Raw();
}

// Assigning the controller it already has is a restart too, since source is cleared without a
// comparison.
void Animator::runtimeAnimatorController(RuntimeAnimatorController* value) {
    impl_->controller = Ref<RuntimeAnimatorController>(value);
    impl_->source = nullptr;  // from the default states again
    impl_->Ready(this);
}

float Animator::speed() const {
    return impl_->speed;
}

void Animator::speed(float value) {
    // A negative speed is kept. NaN and infinity become 0, which holds the states still instead of
    // spoiling their times for good.
    impl_->speed = std::isfinite(value) ? value : 0;
}

bool Animator::hasController() const {
    return impl_->controller.Get() != nullptr;
}

bool Animator::isOptimizable() const {
    return hasController() && node() && node()->transform()->childCount() > 0 && !impl_->skeleton;
}

void Animator::SyncSkeletons() {
    for (Animator* a : Running().members())
        if (a->impl_->skeleton) a->impl_->SyncSkeleton(a);
}

int Animator::layerCount() const {
    // Counts from the controller and not from the playback layers, so it needs no Ready first.
    const auto* s = impl_->controller ? impl_->controller->Source() : nullptr;
    return s ? int(s->layers.size()) : 0;
}

void Animator::Rebind() {
    // Drops only the bindings; the current states, fades and times go on.
    if (impl_->pose) impl_->pose->Clear();
}

void Animator::OnEnable() {
    impl_->Ready(this);
    Running().Add(this);
}

void Animator::OnDisable() {
    // The next use starts over from the default states, whichever component of the model
    // gets enabled first.
    impl_->source = nullptr;
    Running().Remove(this);
}

void Animator::OnDestroyed() {
    OnDisable();
    if (auto skeleton = std::move(impl_->skeleton)) Object::Destroy(skeleton.Raw());
    impl_->kept.clear();
    impl_->pose.reset();
    impl_->behaviours.clear();
}

void Animator::Update(float deltaTime) {
    Ref<Animator> keep(this);  // a handler may destroy it
    auto& m = *impl_;
    if (!node() || !m.Ready(this)) return;
    // Speed scales the step: 0.02 s at speed 2 moves the states by 0.04 s. A step that is not
    // finite counts as 0, so the hierarchy is still posed.
    const float dt = std::isfinite(deltaTime) ? deltaTime * m.speed : 0;
    for (int l = 0; l < int(m.layers.size()); ++l) {
        m.Step(this, l, dt);
        if (!m.source || l >= int(m.layers.size())) break;  // a behaviour changed the controller
        const auto& L = m.layers[size_t(l)];
        // The list copies both state numbers, so a fade that a behaviour starts here doesn't
        // change which states this loop visits.
        for (int state : {L.current, L.next}) {
            // Next is -1 outside a fade. The sizes are checked for each state, as the previous
            // callback may have replaced the behaviours.
            if (state < 0 || l >= int(m.behaviours.size()) ||
                state >= int(m.behaviours[size_t(l)].size()))
                continue;
            for (auto& b : m.behaviours[size_t(l)][size_t(state)])
                b->OnStateUpdate(this, m.Info(l, state, state == L.current ? L.time : L.nextTime),
                                 l);
        }
    }
    m.Pose(this);
    anim::SendEvents(node(), m.events);  // after the pose, which handlers may then change
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    auto& m = *impl_;
    if (!m.Ready(this)) return;
    // Find returns the layer along with the state, because layer may be -1 on entry and can't be
    // used as an index.
    const auto [l, state] = m.Find(stateNameHash, layer);
    if (state < 0) {
        qv::LogWarning(qv::FormatN("Animator.Play: {0} has no state {1}",
                                   node() ? node()->name() : "", stateNameHash));
        return;
    }
    auto& L = m.layers[size_t(l)];
    // Any time that is not finite means "keep", not just the default. A state at 0.7 and not
    // fading stays at 0.7, so calling Play every frame doesn't restart it; during a fade, or for
    // another state, the time becomes 0.
    if (!std::isfinite(normalizedTime))
        normalizedTime = L.current == state && L.next < 0 ? L.time : 0;
    // Both sides of a fade get their Exit, the incoming state first. Playing B while A fades into
    // B therefore exits B, exits A and enters B afresh.
    if (L.next >= 0) m.Exit(this, l, L.next, L.nextTime);
    L.next = -1;
    if (L.current >= 0 && L.current != state) m.Exit(this, l, L.current, L.time);
    // Without a change of state there is no Exit or Enter for it; only its time moves.
    if (L.current == state) {
        L.time = normalizedTime;
        L.fresh = true;
    } else {
        m.Enter(this, l, state, normalizedTime, false);
    }
}

void Animator::PlayInFixedTime(const std::string& stateName, int layer, float fixedTime) {
    auto& m = *impl_;
    if (!m.Ready(this)) return;
    const auto [l, state] = m.Find(StringToHash(stateName), layer);
    // An unknown state gets length 1 merely to reach Play, which logs the warning.
    const float length = state >= 0 ? m.Length(m.State(l, state)) : 1;
    // Seconds become a fraction of the state's length: 0.5 s into a 2 s state is 0.25.
    Play(stateName, layer, fixedTime / length);
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer, float offset,
                         float transitionTime) {
    CrossFade(StringToHash(stateName), duration, layer, offset, transitionTime);
}

void Animator::CrossFade(int stateNameHash, float duration, int layer, float offset,
                         float transitionTime) {
    auto& m = *impl_;
    if (!m.Ready(this)) return;
    const auto [l, state] = m.Find(stateNameHash, layer);
    if (state < 0) {
        qv::LogWarning(qv::FormatN("Animator.CrossFade: {0} has no state {1}",
                                   node() ? node()->name() : "", stateNameHash));
        return;
    }
    const auto& L = m.layers[size_t(l)];
    // The duration counts lengths of the state being left: 0.25 with a current state of 2 s fades
    // for 0.5 s.
    const float seconds = duration * m.Length(m.State(l, L.current));
    m.StartFade(this, l, state, std::isfinite(seconds) ? seconds : 0,
                std::isfinite(offset) ? offset : 0);
    auto& after = m.layers[size_t(l)];
    // Next stays negative when StartFade left no fade running, and then there is nothing to move
    // ahead. Otherwise 0.5 puts a fade of 0.4 s at 0.2 s.
    if (after.next >= 0 && std::isfinite(transitionTime))
        after.fade = std::clamp(transitionTime, 0.f, 1.f) * after.fadeLength;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float duration, int layer,
                                    float offset) {
    auto& m = *impl_;
    if (!m.Ready(this)) return;
    const auto [l, state] = m.Find(StringToHash(stateName), layer);
    if (state < 0) {
        qv::LogWarning(qv::FormatN("Animator.CrossFade: {0} has no state {1}",
                                   node() ? node()->name() : "", stateName));
        return;
    }
    // The duration is in seconds already, so only the offset is converted, and by the length of
    // the target state, not of the current one as in CrossFade.
    const float length = m.Length(m.State(l, state));
    m.StartFade(this, l, state, std::isfinite(duration) ? duration : 0,
                std::isfinite(offset / length) ? offset / length : 0);
}

// The state queries don't call Ready: they report the layers as they stand, and an empty result
// for an index out of range.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const auto& m = *impl_;
    if (layerIndex < 0 || layerIndex >= int(m.layers.size())) return {};
    const auto& L = m.layers[size_t(layerIndex)];
    return m.Info(layerIndex, L.current, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    const auto& m = *impl_;
    if (layerIndex < 0 || layerIndex >= int(m.layers.size())) return {};
    const auto& L = m.layers[size_t(layerIndex)];
    return L.next >= 0 ? m.Info(layerIndex, L.next, L.nextTime) : AnimatorStateInfo{};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    const auto& m = *impl_;
    std::vector<AnimatorClipInfo> out;
    if (layerIndex < 0 || layerIndex >= int(m.layers.size())) return out;
    const auto& L = m.layers[size_t(layerIndex)];
    // The fade's progress from 0 to 1, taken as 0 for a fade without length, which would divide by
    // zero. At 0.1 s of 0.4 s it is 0.25, so the current clip reports 0.75; the incoming clip is
    // not listed.
    const float f = L.next >= 0 && L.fadeLength > 0 ? std::min(L.fade / L.fadeLength, 1.f) : 0;
    if (AnimationClip* c = m.Clip(m.State(layerIndex, L.current)))
        out.push_back({Ref<AnimationClip>(c), 1 - f});
    return out;
}

bool Animator::IsInTransition(int layerIndex) const {
    const auto& m = *impl_;
    return layerIndex >= 0 && layerIndex < int(m.layers.size()) &&
           m.layers[size_t(layerIndex)].next >= 0;
}

bool Animator::HasState(int layerIndex, int stateID) const {
    return impl_->Find(stateID, layerIndex).second >= 0;
}

std::string Animator::GetLayerName(int layerIndex) const {
    const auto* s = impl_->controller ? impl_->controller->Source() : nullptr;
    if (!s || layerIndex < 0 || layerIndex >= int(s->layers.size())) return "";
    return s->layers[size_t(layerIndex)].name;
}

// The first layer of that name wins. Check for -1 before passing the result to Play or CrossFade,
// where it means any layer.
int Animator::GetLayerIndex(const std::string& layerName) const {
    const auto* s = impl_->controller ? impl_->controller->Source() : nullptr;
    for (int i = 0; s && i < int(s->layers.size()); ++i)
        if (s->layers[size_t(i)].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    const auto& m = *impl_;
    // The first layer counts in full whatever its weight field holds, and SetLayerWeight ignores
    // it.
    if (layerIndex == 0) return 1;
    return layerIndex > 0 && layerIndex < int(m.layers.size()) ? m.layers[size_t(layerIndex)].weight
                                                               : 0;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    auto& m = *impl_;
    // Ready comes before the range check so that a weight can be set ahead of the first Update.
    m.Ready(this);
    if (layerIndex > 0 && layerIndex < int(m.layers.size()) && std::isfinite(weight))
        m.layers[size_t(layerIndex)].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetFloat(const std::string& name) const {
    const int p = impl_->Parameter(name, true);
    return p >= 0 ? impl_->values[size_t(p)] : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    impl_->Ready(this);
    const int p = impl_->Parameter(name, true);
    if (p >= 0 && std::isfinite(value)) impl_->values[size_t(p)] = value;
}

int Animator::GetInteger(const std::string& name) const {
    return Mathf::SaturateToInt(GetFloat(name));
}

// Parameters of every kind share one array of floats, so whole numbers are exact up to 16777216;
// 16777217 reads back as 16777216.
void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, float(value));
}

bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    SetFloat(name, value ? 1.f : 0.f);
}

void Animator::SetTrigger(const std::string& name) {
    SetFloat(name, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    SetFloat(name, 0);
}

std::vector<Ref<StateMachineBehaviour>> Animator::GetBehaviours(const TypeInfo* type) const {
    std::vector<Ref<StateMachineBehaviour>> out;
    for (const auto& layer : impl_->behaviours)
        for (const auto& state : layer)
            for (const auto& b : state) {
                const TypeInfo* t = DynamicType(b.Raw(), nullptr);
                if (!type || (t && t->IsA(type))) out.push_back(b);
            }
    return out;
}

void Animator::AnimateAll(float deltaTime) {
    // A snapshot: an event handler may enable, disable or destroy animators.
    Running().ForEach([deltaTime](Animator* a) {
        // Checked at the moment of the call, since a handler of an earlier animator may have
        // disabled this one after the snapshot was taken.
        if (a->isActiveAndEnabled()) a->Update(deltaTime);
    });
}

void Animator::OnCopied(const Component& original) {
    auto& o = static_cast<const Animator&>(original);
    // The setter also restarts playback. Parameter values, layer weights and state times are not
    // taken over from the original.
    runtimeAnimatorController(o.impl_->controller.Get());
    impl_->speed = o.impl_->speed;
}

}  // namespace Engine
