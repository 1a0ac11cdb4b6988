/*
 * Runs a timeline's clips against one clock, time_. UpdateAll moves that clock through Advance,
 * then EvaluateAt compares it with the clips in graph_ and calls their behaviours with the
 * FrameData that Info fills. Build creates the graph and Teardown drops it; valid_ tells whether
 * one exists. Behaviours and listeners may call back into the director, so Teardown raises
 * generation_, and the loops over graph_ compare it after a callback before they touch the graph
 * again.
 */
#include "timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "scene/Roster.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace Engine {
namespace {

// Before the animators and particles, so that what the clips set is seen in the same frame.
Roster<PlayableDirector>& Directors() {
    static Roster<PlayableDirector> roster([] {
        World::Get().AddHook(
            World::Hook::Animate, [] { PlayableDirector::UpdateAll(); }, -5);
    });
    return roster;
}

}  // namespace

PlayableDirector::PlayableDirector() {
    Directors().Add(this);
}

PlayableDirector::~PlayableDirector() {
    Directors().Remove(this);
}

void PlayableDirector::Awake() {
    if (playOnAwake && playableAsset) Play();
}

// The graph and the time are both lost here, so enabling the component again does not continue
// from where it was.
void PlayableDirector::OnDisable() {
    Stop();
}

void PlayableDirector::OnDestroyed() {
    Stop();
    // The destructor removes the director once more, so Remove has to accept one that has already
    // left.
    Directors().Remove(this);
}

double PlayableDirector::time() const {
    return time_;
}

void PlayableDirector::time(double value) {
    // NaN, infinities and negative values become 0; there is no upper limit, as Advance deals with
    // times past the end.
    time_ = std::isfinite(value) ? std::max(0.0, value) : 0;
}

double PlayableDirector::duration() const {
    return playableAsset ? playableAsset->duration() : 0;
}

PlayState PlayableDirector::state() const {
    return state_;
}

bool PlayableDirector::isValid() const {
    return valid_;
}

void PlayableDirector::Build() {
    Teardown(false);
    // Kept apart from playableAsset, so assigning another asset leaves the running graph and its
    // end as they are until the next Build.
    graphAsset_ = playableAsset;
    if (!graphAsset_) return;
    valid_ = true;
    for (auto& track : graphAsset_->tracks) {
        if (!track || track->muted) continue;
        for (auto& clip : track->GetClips()) {
            if (!clip->asset) continue;
            Running r;
            r.clip = clip;
            r.track = track;
            r.behaviour = clip->asset->CreatePlayable(this);
            if (r.behaviour) graph_.push_back(std::move(r));
        }
    }
}

void PlayableDirector::Play() {
    if (!valid_) {
        // Only a start without a graph rewinds. After Pause the time is kept, and a time set
        // before Evaluate is kept too, since Evaluate has already built the graph.
        time_ = 0;
        Build();
        if (!valid_) return;
    }
    if (state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    played.Invoke(this);
}

void PlayableDirector::Play(TimelineAsset* asset) {
    if (asset != playableAsset.Get()) {
        // Without this, Play would find the old graph still valid and merely resume it.
        Stop();
        playableAsset = Ref<TimelineAsset>(asset);
    }
    Play();
}

void PlayableDirector::Pause() {
    if (!valid_ || state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    unsigned gen = generation_;
    for (size_t i = 0; i < graph_.size() && gen == generation_; ++i) {
        if (!graph_[i].playing) continue;
        // Clearing the flag makes the next evaluation after a resume call OnBehaviourPlay again.
        graph_[i].playing = false;
        Ref<PlayableBehaviour> b = graph_[i].behaviour;
        b->OnBehaviourPause(Info(graph_[i], 0));
    }
    paused.Invoke(this);
}

void PlayableDirector::Resume() {
    if (valid_) Play();
}

void PlayableDirector::Stop() {
    if (!valid_) return;
    Teardown(true);
    // Reset after the teardown, because its callbacks still read the time through Info.
    time_ = 0;
    stopped.Invoke(this);
}

void PlayableDirector::Teardown(bool notify) {
    if (!valid_) return;
    // The graph moves to a local and the state is cleared before any callback, so a nested Stop
    // returns at once and a nested Play builds a fresh graph without disturbing this walk.
    std::vector<Running> graph = std::move(graph_);
    graph_.clear();
    valid_ = false;
    state_ = PlayState::Paused;
    ++generation_;
    if (!notify) return;
    for (auto& r : graph)
        if (r.playing) {
            r.playing = false;
            r.behaviour->OnBehaviourPause(Info(r, 0));
        }
    for (auto& r : graph) r.behaviour->OnGraphStop(Info(r, 0));
    for (auto& r : graph) r.behaviour->OnPlayableDestroy(Info(r, 0));
}

FrameData PlayableDirector::Info(const Running& r, float dt) const {
    FrameData info;
    info.director = const_cast<PlayableDirector*>(this);
    info.clip = r.clip.Get();
    auto found = bindings_.find(r.track.Raw());
    info.binding = found == bindings_.end() ? nullptr : found->second.Get();
    info.duration = r.clip->duration;
    // Time within the clip: for a clip from 2 lasting 3, a director time of 5.1 gives 3, not 3.1.
    info.time = std::clamp(time_ - r.clip->start, 0.0, r.clip->duration);
    info.deltaTime = dt;
    return info;
}

void PlayableDirector::Evaluate() {
    // Leaves state_ alone, so a paused or Manual director can be previewed by setting the time and
    // calling this.
    if (!valid_) Build();
    EvaluateAt(0);
}

// Clips that the time has left stop before clips that it has entered start, so that a cut from
// one clip to the next reads in order.
void PlayableDirector::EvaluateAt(float dt) {
    double end = graphAsset_ ? graphAsset_->duration() : 0;
    bool holdEnd = extrapolationMode == DirectorWrapMode::Hold && time_ >= end;
    auto inside = [&](const Running& r) {
        double s = r.clip->start, e = r.clip->end();
        // The end is exclusive: with clips 0-2 and 2-5, time 2 is only in the second. When holding
        // at the end, clips that reach it count as inside, so the last frame goes on being
        // processed.
        return time_ >= s && (time_ < e || (holdEnd && e >= end));
    };
    unsigned gen = generation_;
    for (size_t i = 0; i < graph_.size() && gen == generation_; ++i) {
        if (!graph_[i].playing || inside(graph_[i])) continue;
        graph_[i].playing = false;
        // This reference keeps the behaviour alive if its own callback drops the graph.
        Ref<PlayableBehaviour> b = graph_[i].behaviour;
        b->OnBehaviourPause(Info(graph_[i], dt));
    }
    for (size_t i = 0; i < graph_.size() && gen == generation_; ++i) {
        if (!inside(graph_[i])) continue;
        Ref<PlayableBehaviour> b = graph_[i].behaviour;
        if (!graph_[i].playing) {
            graph_[i].playing = true;
            b->OnBehaviourPlay(Info(graph_[i], dt));
            // The callback may have replaced graph_, so index i may no longer be valid.
            if (gen != generation_) break;
        }
        b->PrepareFrame(Info(graph_[i], dt));
        if (gen != generation_) break;
        b->ProcessFrame(Info(graph_[i], dt));
    }
}

void PlayableDirector::Advance(float dt) {
    if (!valid_ || state_ != PlayState::Playing) return;
    time_ += double(dt);
    double end = graphAsset_ ? graphAsset_->duration() : 0;
    if (time_ >= end) {
        if (extrapolationMode == DirectorWrapMode::Loop && end > 0) {
            // Keeps the overshoot: 5.25 in a 5 second timeline becomes 0.25. A clip that contains
            // both times carries on without a pause and a new play.
            time_ = std::fmod(time_, end);
        } else if (extrapolationMode == DirectorWrapMode::Hold) {
            time_ = end;
        } else {
            // Also reached by Loop when the timeline has no length. Evaluating at the exact end
            // pauses the clips that finish there before Stop drops the graph.
            time_ = end;
            EvaluateAt(dt);
            Stop();
            return;
        }
    }
    EvaluateAt(dt);
}

void PlayableDirector::UpdateAll() {
    // A clip's listener may start or destroy directors.
    Directors().ForEach([](PlayableDirector* d) {
        if (!d->isActiveAndEnabled() || d->timeUpdateMode == DirectorUpdateMode::Manual) return;
        d->Advance(d->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime
                       ? Time::unscaledDeltaTime()
                       : Time::deltaTime());
    });
}

void PlayableDirector::SetGenericBinding(Object* track, Object* value) {
    if (!track) return;
    if (value)
        bindings_[track] = Ref<Object>(value);
    else
        bindings_.erase(track);
}

Object* PlayableDirector::GetGenericBinding(Object* track) const {
    auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
    // A null value is stored and later reported as found, unlike a null binding, which erases its
    // entry.
    references_[name] = Ref<Object>(value);
}

Object* PlayableDirector::GetReferenceValue(const std::string& name, bool& found) const {
    auto it = references_.find(name);
    found = it != references_.end();
    return found ? it->second.Get() : nullptr;
}

void PlayableDirector::ClearReferenceValue(const std::string& name) {
    references_.erase(name);
}

}  // namespace Engine
