/*
 * Plays named clips on a node and blends the enabled ones by weight into a single pose. Each state
 * carries its own time, weight and fade; CrossFade and Stop mostly just edit these, while Play
 * also applies the first pose at once. Components join a shared roster in OnEnable and leave it in
 * OnDisable, and the world's Animate hook steps the active ones. A step advances times and fades,
 * gathers the events passed, applies the pose, switches off finished states and only then sends
 * the events.
 */
#include "animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "animation/Pose.h"
#include "scene/Node.h"
#include "scene/Roster.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace Engine {
namespace {

// Built on the first call, so the hook is set up with the roster and not during static
// initialisation.
Roster<Animation>& Running() {
    static Roster<Animation> roster([] {
        World::Get().AddHook(World::Hook::Animate,
                             [] { Animation::AnimateAll(Time::deltaTime()); });
    });
    return roster;
}

}  // namespace

AnimationClip* AnimationState::clip() const {
    return clip_.Raw();
}

float AnimationState::length() const {
    return clip_ ? clip_->length() : 0;
}

// Not wrapped: time 3 in a clip of 2 seconds gives 1.5. Without a clip, or with an empty one, it
// is 0.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0 ? time / l : 0;
}

void AnimationState::normalizedTime(float value) {
    if (std::isfinite(value)) time = value * length();
}

// The state's own mode wins, then the clip's, and Once applies when both are Default.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip_ && clip_->wrapMode != WrapMode::Default ? clip_->wrapMode : WrapMode::Once;
}

Animation::Animation() = default;

// Leaves the roster, which would otherwise keep a pointer to a dead component.
Animation::~Animation() {
    OnDisable();
}

AnimationState* Animation::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.Raw();
    return nullptr;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = Find(name);
    return s && s->enabled;
}

// An existing name gets the new clip but keeps its time, weight and enabled flag. An empty name
// falls back to the clip's own.
void Animation::AddClip(AnimationClip* added, const std::string& name) {
    if (!added) return;
    const std::string key = name.empty() ? added->name() : name;
    AnimationState* s = Find(key);
    if (!s) {
        s = states_.emplace_back(new AnimationState()).Raw();
        s->name(key);
    }
    s->clip_ = Ref<AnimationClip>(added);
    if (wrapMode != WrapMode::Default) s->wrapMode = wrapMode;
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](auto& s) { return s->name() == name; });
}

int Animation::GetClipCount() const {
    return int(states_.size());
}

AnimationState* Animation::GetState(const std::string& name) const {
    return Find(name);
}

// Searches by clip, not by name, because AddClip may have stored the default clip under another
// name.
bool Animation::Play() {
    if (!clip) return false;
    for (auto& s : states_)
        if (s->clip_ == clip) return Play(s->name());
    AddClip(clip.Raw(), clip->name());
    return Play(clip->name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = Find(name);
    if (!target) return false;
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->fadeSpeed = 0;
    }
    target->enabled = true;
    target->time = 0;
    target->weight = 1;
    const float from = -1;  // the start itself is passed too
    anim::CollectEvents(target->clip(), from, 0, false, events_);
    Sample();
    anim::SendEvents(node(), events_);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = Find(name);
    if (!target) return;
    // Written as a negation so that NaN also ends in a plain Play.
    if (!(fadeLength > 0) || !isPlaying()) {
        Play(name);
        return;
    }
    // This also marks the target to fade out if it is enabled; the lines after the loop turn it
    // round. A fadeLength of 0.5 gives a speed of 2, so a step of 0.1 seconds moves a weight by
    // 0.2.
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->fadeTarget = 0;
        s->fadeSpeed = 1 / fadeLength;
    }
    // A target that is already enabled keeps its time and weight, so it fades on from where it is
    // without a jump.
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
    }
    target->enabled = true;
    target->fadeTarget = 1;
    target->fadeSpeed = 1 / fadeLength;
}

// Does not sample, so the node stays in the last pose applied.
void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) s->enabled = false, s->time = 0;
}

void Animation::Rewind() {
    for (auto& s : states_) s->time = 0;
}

void Animation::Sample() {
    if (!node()) return;
    // The pose is tied to one root node and is rebuilt when the component's node is a different
    // one.
    if (!pose_ || pose_->root() != node()) pose_ = std::make_unique<anim::Pose>(node());
    pose_->BeginBlend();
    pose_->BeginLayer();
    for (auto& s : states_)
        if (s->enabled && s->clip_)
            pose_->Sample(s->clip_.Raw(),
                          anim::WrapTime(s->time, s->length(), s->effectiveWrapMode()), s->weight);
    pose_->EndLayer(1);
    pose_->Apply();
}

void Animation::Step(float deltaTime) {
    // Event handlers run at the end of the step and could drop the last reference to this
    // component.
    Ref<Animation> keep(this);
    const float dt = std::isfinite(deltaTime) ? deltaTime : 0;
    bool any = false;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        any = true;
        // Stands in for a zero length so the divisions below stay finite.
        const float length = s->length() > 0 ? s->length() : 1;
        const float before = s->time / length;
        s->time += dt * s->speed;
        const WrapMode mode = s->effectiveWrapMode();
        const bool once = mode == WrapMode::Once;
        // Once stops at 1: a clip of 2 seconds going from 1.9 to 2.1 covers 0.95 to 1, not 1.05.
        anim::CollectEvents(s->clip(), before,
                            once ? std::min(s->time / length, 1.f) : s->time / length, false,
                            events_);
        if (s->fadeSpeed > 0) {
            const float d = s->fadeSpeed * dt;
            // The clamp lands exactly on the target, which lets the equality test below end the
            // fade.
            s->weight = s->weight < s->fadeTarget ? std::min(s->weight + d, s->fadeTarget)
                                                  : std::max(s->weight - d, s->fadeTarget);
            if (s->weight == s->fadeTarget) s->fadeSpeed = 0;
        }
    }
    if (!any) return;
    Sample();
    // Once clips stop after their last pose; faded-out ones leave.
    for (auto& s : states_) {
        if (!s->enabled) continue;
        if (s->effectiveWrapMode() == WrapMode::Once && s->time >= s->length()) s->enabled = false;
        if (s->fadeTarget == 0 && s->fadeSpeed == 0 && s->weight == 0) s->enabled = false;
    }
    // Sent after the loops over states_, since a handler may add or remove clips.
    anim::SendEvents(node(), events_);
}

void Animation::OnEnable() {
    Running().Add(this);
    // A state still enabled from before carries on and is not restarted.
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnDisable() {
    Running().Remove(this);
}

void Animation::OnDestroyed() {
    OnDisable();
    pose_.reset();
}

void Animation::AnimateAll(float deltaTime) {
    Running().ForEach([deltaTime](Animation* a) {
        if (a->isActiveAndEnabled()) a->Step(deltaTime);
    });
}

}  // namespace Engine
