/*
 * Advances running tweens and hands their eased values to setter callbacks. A tween enters the
 * shared Running list through Begin, which also hooks Advance into the world's animation phase,
 * and leaves it through Finish, whether it ran out, was killed or threw while advancing. Since the
 * list holds references, a caller may drop its own and the tween plays on. Callbacks may start or
 * kill tweens, so Advance and KillAll walk a copy of the list.
 */
#include "scene/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace Engine {
namespace {

std::vector<Ref<Tween>>& Running() {
    static auto* v = new std::vector<Ref<Tween>>;
    return *v;
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::Get().AddHook(World::Hook::Animate,
                         [] { Tween::Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace

float Tween::Evaluate(Ease e, float t) {
    t = std::clamp(std::isfinite(t) ? t : 1.f, 0.f, 1.f);
    switch (e) {
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::OutBack: {
            // Overshoots before settling: at t = 0.5 the result is about 1.088.
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        default:
            return t;
    }
}

Ref<Tween> Tween::Begin(Tween* t, float duration) {
    Ref<Tween> r(t);
    r->duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    r->playing_ = true;
    EnsureHooked();
    Running().push_back(r);
    // The setter gets the start value at once, even if a delay is set afterwards.
    r->Apply(0);
    return r;
}

Ref<Tween> Tween::Float(Callback<void(float)> setter, float from, float to, float duration) {
    auto* t = new Tween;
    t->floatSetter_ = std::move(setter);
    t->from_ = {from, 0, 0};
    t->to_ = {to, 0, 0};
    return Begin(t, duration);
}

Ref<Tween> Tween::Vector(Callback<void(Vector3)> setter, const Vector3& from, const Vector3& to,
                         float duration) {
    auto* t = new Tween;
    t->vectorSetter_ = std::move(setter);
    t->from_ = from;
    t->to_ = to;
    return Begin(t, duration);
}

Tween* Tween::SetEase(Ease e) {
    ease_ = e;
    return this;
}
Tween* Tween::SetDelay(float s) {
    delay_ = std::isfinite(s) && s > 0 ? s : 0;
    return this;
}
Tween* Tween::SetLoops(int loops) {
    loops_ = loops;
    return this;
}
Tween* Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return this;
}
Tween* Tween::OnComplete(Callback<void()> a) {
    onComplete_ = std::move(a);
    return this;
}
bool Tween::isPlaying() const {
    return playing_;
}
float Tween::elapsed() const {
    return elapsed_;
}

void Tween::Apply(float share) {
    float k = Evaluate(ease_, share);
    Vector3 v = from_ + (to_ - from_) * k;
    if (floatSetter_) floatSetter_(v.x);
    if (vectorSetter_) vectorSetter_(v);
}

void Tween::Finish(bool runCompletion) {
    if (!playing_) return;
    // Cleared before the callback, so a Kill from inside it returns at once and the completion
    // can't run twice.
    playing_ = false;
    // Running may hold the last reference, and the callback below still needs the tween.
    Ref<Tween> keep(this);
    std::erase_if(Running(), [this](const Ref<Tween>& t) { return t.Raw() == this; });
    if (runCompletion && onComplete_) onComplete_();
}

void Tween::Kill(bool complete) {
    if (!playing_) return;
    if (complete) Apply(1);
    Finish(complete);
}

void Tween::Advance(float scaledDelta, float realDelta) {
    auto snapshot = Running();
    for (auto& t : snapshot) {
        if (!t->playing_) continue;
        t->elapsed_ += t->unscaled_ ? realDelta : scaledDelta;
        float active = t->elapsed_ - t->delay_;
        if (active < 0) continue;
        try {
            // A zero duration goes straight to its end value and then on to the loop check.
            if (t->duration_ <= 0 || active < t->duration_) {
                t->Apply(t->duration_ <= 0 ? 1 : active / t->duration_);
                if (t->duration_ > 0) continue;
            }
            // Counts finished rounds: with loops_ at 3, loop_ reaches 1 and 2 and restarts, then 3
            // and ends.
            if (t->loops_ < 0 || ++t->loop_ < t->loops_) {
                // The overrun is carried into the next round and the delay is not repeated:
                // duration 1 and active 1.25 restart at 0.25. The lower bound keeps fmod from
                // dividing by zero.
                t->elapsed_ = t->delay_ + std::fmod(active, std::max(t->duration_, 1e-6f));
                t->Apply(0);
                continue;
            }
            t->Apply(1);
            t->Finish(true);
        } catch (const std::exception& e) {
            // A failing callback ends its own tween without completion, and the others go on.
            qv::LogError(std::string("tween failed: ") + e.what());
            t->Finish(false);
        }
    }
}

void Tween::KillAll(bool complete) {
    auto snapshot = Running();
    for (auto& t : snapshot) t->Kill(complete);
}

int Tween::PlayingCount() {
    return int(Running().size());
}

}  // namespace Engine
