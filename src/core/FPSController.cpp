/*
 * A routine begun in Start runs Limit once right away and then at the end of each frame, and
 * FixedUpdate stamps the time from which Limit measures the work.
 */
#include "core/FPSController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/Maths.h"
#include "scene/Routine.h"
#include "scene/Time.h"

namespace QVGame {
namespace {
constexpr int kMaxSleepMs = 1000;
}

float FPSController::timeReckon() const {
    return m_timeReckon;
}

void FPSController::Start() {
    StartRoutine(LimitEachFrame());
}

void FPSController::FixedUpdate() {
    m_startTime = Now();
}

float FPSController::Now() const {
    return Engine::Time::realtimeSinceStartup();
}

void FPSController::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Engine::Routine FPSController::LimitEachFrame() {
    Engine::WaitEndOfFrame endOfFrame;
    for (;;) {
        Limit();
        co_await endOfFrame;
    }
}

void FPSController::Limit() {
    if (!enabled()) return;
    const float now = Now();
    // m_lastTime is taken before the sleep, so this interval includes the previous sleep; up to 2
    // ms over the target still counts as on time.
    if (now - m_lastTime > frameDuration + 0.002f)
        m_timeReckon += 0.0011f;
    else
        m_timeReckon -= 0.0005f;
    m_timeReckon = std::max(1.f, m_timeReckon);
    m_lastTime = now;
    // With a factor of 1.05 and 20 ms of work, 33.334 - 21 leaves 12.334, slept as 13 ms.
    const float remaining = (frameDuration - m_timeReckon * (now - m_startTime)) * 1000;
    // A script can set any frame time; one sleep never holds the client for more than a second.
    if (remaining > 1)
        Sleep(std::min(kMaxSleepMs, Engine::Mathf::SaturateToInt(std::ceil(remaining))));
}

}  // namespace QVGame
