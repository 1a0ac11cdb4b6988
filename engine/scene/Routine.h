#pragma once
// Routines: steps of work spread over frames, owned by a component. A routine's first step runs
// inside the call that starts it; it may then wait a frame, scaled or real seconds, the end of
// the frame, a condition, a request, or another routine (resuming in a later frame). It goes on
// while its component is disabled and dies with it. g++ 12 double-frees a temporary with a
// destructor inside a co_await expression: put such a value in a named local first.
#include <coroutine>
#include <exception>
#include <functional>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "scene/AsyncOperation.h"

namespace Engine {

class Component;
class Coroutine;

struct QV_HIDDEN Wait {
    enum Kind { None, Frame, Seconds, RealSeconds, EndOfFrame, Other, Until, Request } kind = None;
    double until = 0;
    int frame = 0;  // the frame in which the wait began
    Ref<Coroutine> other;
    std::function<bool()> condition;
    Ref<AsyncOperation> request;
};

// A running routine as scripts and callers see it.
class Coroutine : public RefCounted {
public:
    ~Coroutine() override;
    QV_PROPERTY bool isDone() const;
    void Stop();

    QV_HIDDEN Component* owner() const { return owner_; }
    QV_HIDDEN const Wait& wait() const { return wait_; }
    // Runs one step; false once the routine has ended.
    QV_HIDDEN bool Step();
    QV_HIDDEN bool Ready(bool endOfFrame) const;

protected:
    Coroutine() = default;
    // Runs until the next wait (stored in `next`) or the end (returns false).
    virtual bool Resume(Wait& next) = 0;
    virtual void Discard() {}

private:
    friend class World;
    Component* owner_ = nullptr;
    Wait wait_;
    bool done_ = false, running_ = false, stopRequested_ = false;
};

class QV_HIDDEN Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        std::swap(h_, o.h_);
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

private:
    Handle h_;
};

// Awaitables. Each stores its wait in the promise and suspends.
template <Wait::Kind K>
struct QV_HIDDEN WaitAwaiter {
    double value = 0;
    std::function<bool()> condition;
    Ref<Coroutine> other;
    Ref<AsyncOperation> request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
using WaitFrame = WaitAwaiter<Wait::Frame>;
using WaitEndOfFrame = WaitAwaiter<Wait::EndOfFrame>;
QV_HIDDEN inline WaitAwaiter<Wait::Seconds> WaitSeconds(float s) {
    return {s, {}, {}, {}};
}
QV_HIDDEN inline WaitAwaiter<Wait::RealSeconds> WaitRealSeconds(float s) {
    return {s, {}, {}, {}};
}
QV_HIDDEN inline WaitAwaiter<Wait::Until> WaitUntil(std::function<bool()> c) {
    return {0, std::move(c), {}, {}};
}
QV_HIDDEN inline WaitAwaiter<Wait::Other> WaitFor(Ref<Coroutine> r) {
    return {0, {}, std::move(r), {}};
}
// Resumes in a later frame once the request is done.
QV_HIDDEN inline WaitAwaiter<Wait::Request> WaitFor(Ref<AsyncOperation> op) {
    return {0, {}, {}, std::move(op)};
}

QV_HIDDEN void FillWait(Wait& w, Wait::Kind k, double value, std::function<bool()> c,
                        Ref<Coroutine> other, Ref<AsyncOperation> request = {});

template <Wait::Kind K>
void WaitAwaiter<K>::await_suspend(Routine::Handle h) noexcept {
    FillWait(h.promise().wait, K, value, std::move(condition), std::move(other),
             std::move(request));
}

}  // namespace Engine
