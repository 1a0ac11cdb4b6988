#include "scene/Routine.h"

#include "base/Log.h"
#include "scene/Component.h"
#include "scene/Time.h"

namespace Engine {

Coroutine::~Coroutine() = default;

bool Coroutine::isDone() const {
    return done_;
}

void Coroutine::Stop() {
    if (done_) return;
    if (running_) {
        stopRequested_ = true;
        return;
    }
    done_ = true;
    Discard();
}

bool Coroutine::Step() {
    if (done_) return false;
    running_ = true;
    Wait next;
    bool more = false;
    try {
        more = Resume(next);
    } catch (const std::exception& e) {
        qv::LogError(std::string("routine failed: ") + e.what());
    }
    running_ = false;
    if (!more || stopRequested_) {
        done_ = true;
        Discard();
        return false;
    }
    wait_ = std::move(next);
    return true;
}

bool Coroutine::Ready(bool endOfFrame) const {
    if (done_) return false;
    const int frame = Time::frameCount();
    switch (wait_.kind) {
        case Wait::EndOfFrame:
            return endOfFrame;
        case Wait::None:
        case Wait::Frame:
            return !endOfFrame && frame > wait_.frame;
        case Wait::Seconds:
            return !endOfFrame && Time::time() >= wait_.until;
        case Wait::RealSeconds:
            return !endOfFrame && Time::realtimeSinceStartup() >= wait_.until;
        case Wait::Other:
            return !endOfFrame && frame > wait_.frame && (!wait_.other || wait_.other->isDone());
        case Wait::Request:
            return !endOfFrame && frame > wait_.frame &&
                   (!wait_.request || wait_.request->isDone());
        case Wait::Until:
            return !endOfFrame && (!wait_.condition || wait_.condition());
    }
    return false;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        qv::LogError(std::string("routine failed: ") + e.what());
    }
}

void FillWait(Wait& w, Wait::Kind k, double value, std::function<bool()> c, Ref<Coroutine> other,
              Ref<AsyncOperation> request) {
    w.kind = k;
    w.frame = Time::frameCount();
    w.until = k == Wait::Seconds       ? Time::time() + value
              : k == Wait::RealSeconds ? Time::realtimeSinceStartup() + value
                                       : 0;
    w.condition = std::move(c);
    w.other = std::move(other);
    w.request = std::move(request);
}

}  // namespace Engine
