#pragma once
// Tweens: a value moved from one end to the other over scaled (or real) seconds, with an ease,
// a delay, loops and a completion callback. They advance in the frame's animation phase and end
// with a kill; killing all ends every running tween, completing them or not.
#include "base/Callback.h"
#include "base/Maths.h"
#include "base/Ref.h"

namespace Engine {

enum class Ease { Linear = 0, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

class Tween : public RefCounted {
public:
    // Starts a tween that calls the setter with the value of each frame.
    static Ref<Tween> Float(Callback<void(float)> setter, float from, float to, float duration);
    static Ref<Tween> Vector(Callback<void(Vector3)> setter, const Vector3& from, const Vector3& to,
                             float duration);

    Tween* SetEase(Ease ease);
    Tween* SetDelay(float seconds);
    // 0 or 1 plays once; -1 without end; n plays n times, each from the start.
    Tween* SetLoops(int loops);
    Tween* SetUpdate(bool unscaledTime);
    Tween* OnComplete(Callback<void()> action);
    // Stops the tween; with complete, it first jumps to its end and runs its completion.
    void Kill(bool complete);
    QV_PROPERTY bool isPlaying() const;
    QV_PROPERTY float elapsed() const;

    static void KillAll(bool complete);
    static int PlayingCount();
    // The eased share of t in [0, 1].
    static float Evaluate(Ease ease, float t);

    QV_HIDDEN static void Advance(float scaledDelta, float realDelta);

private:
    Tween() = default;
    void Apply(float share);
    void Finish(bool runCompletion);
    static Ref<Tween> Begin(Tween* t, float duration);

    Callback<void(float)> floatSetter_;
    Callback<void(Vector3)> vectorSetter_;
    Callback<void()> onComplete_;
    Vector3 from_, to_;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    int loops_ = 1, loop_ = 0;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false, playing_ = false;
};

}  // namespace Engine
