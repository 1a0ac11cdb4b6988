/*
 * Holds one process-wide clock that BeginFrame moves forward once per frame and the getters read.
 */
#include "scene/Time.h"

#include <chrono>
#include <cmath>

namespace Engine {
namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1, fixed = 0.02f;
    int frames = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() {
    return clock().delta;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
float Time::time() {
    return clock().time;
}
float Time::unscaledTime() {
    return clock().unscaledTime;
}
float Time::realtimeSinceStartup() {
    // Read from the steady clock at the call, so it moves on within a frame.
    auto d = std::chrono::steady_clock::now() - clock().start;
    return std::chrono::duration<float>(d).count();
}
int Time::frameCount() {
    return clock().frames;
}
float Time::timeScale() {
    return clock().scale;
}
void Time::timeScale(float v) {
    // Zero is accepted and pauses scaled time; a negative or non-finite scale becomes 1, whereas a
    // bad fixed step leaves the old one in place.
    clock().scale = std::isfinite(v) && v >= 0 ? v : 1.f;
}
float Time::fixedDeltaTime() {
    return clock().fixed;
}
void Time::fixedDeltaTime(float v) {
    if (std::isfinite(v) && v > 0.0001f) clock().fixed = v;
}

void Time::BeginFrame(float realDelta) {
    auto& c = clock();
    // A bad delta counts as 0, yet the frame is still counted. With scale 0.5, 0.1 real seconds
    // add 0.05 to scaled time.
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    c.unscaledDelta = realDelta;
    c.delta = realDelta * c.scale;
    c.unscaledTime += realDelta;
    c.time += c.delta;
    ++c.frames;
}

void Time::Reset() {
    clock() = Clock{};
}

}  // namespace Engine
