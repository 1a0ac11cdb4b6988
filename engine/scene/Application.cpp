/*
 * Holds the client's settings and its quit request in one State shared by the static accessors.
 * Configure sets the window and path values, Quit only records the request and its status, and
 * NotifyQuit later tells the components. Reset clears the quit fields for another run and leaves
 * the configuration and loading priority alone. Only the quit flag and the exit code are atomic,
 * so the other fields must not be written while another thread reads them.
 */
#include "scene/Application.h"

#include <malloc.h>

#include <atomic>

#include "base/Log.h"
#include "base/Paths.h"
#include "scene/World.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_SANITIZED_HEAP 1
#endif
#endif
#ifdef QV_SANITIZED_HEAP
// The sanitizers replace malloc, whose own statistics then read zero.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Engine {
namespace {
struct State {
    std::atomic<bool> quitting{false};
    std::atomic<int> exitCode{0};
    bool headless = true, notified = false;
    int width = 1280, height = 720;
    std::string package, loose;
    ThreadPriority loading = ThreadPriority::Normal;
};
// Never destroyed, so the accessors still work while static objects are being torn down.
State& state() {
    static auto* s = new State;
    return *s;
}
}  // namespace

void Application::Quit() {
    Quit(0);
}

void Application::Quit(int exitCode) {
    // exchange returns the previous flag, so the first request wins: Quit(3) followed by Quit(0)
    // leaves the exit code at 3.
    if (state().quitting.exchange(true)) return;
    state().exitCode = exitCode;
}

bool Application::isQuitting() {
    return state().quitting;
}
int Application::exitCode() {
    return state().exitCode;
}
bool Application::isHeadless() {
    return state().headless;
}
int Application::screenWidth() {
    return state().width;
}
int Application::screenHeight() {
    return state().height;
}
std::string Application::persistentDataPath() {
    return qv::Paths::PersistentData();
}
std::string Application::packagePath() {
    return state().package;
}
std::string Application::looseGamePath() {
    return state().loose;
}

int64_t Application::liveHeapBytes() {
#ifdef QV_SANITIZED_HEAP
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    // The fields of mallinfo2 are size_t; the int fields of the older mallinfo wrap on large
    // heaps.
    return int64_t(mallinfo2().uordblks);
#endif
}

ThreadPriority Application::backgroundLoadingPriority() {
    return state().loading;
}

void Application::backgroundLoadingPriority(ThreadPriority priority) {
    // An enum can carry a number that has no enumerator, such as 3 here. Such a value is logged
    // and the old priority stays.
    switch (priority) {
        case ThreadPriority::Low:
        case ThreadPriority::BelowNormal:
        case ThreadPriority::Normal:
        case ThreadPriority::High:
            state().loading = priority;
            return;
    }
    qv::LogWarning("unknown loading priority " + std::to_string(int(priority)));
}

double Application::BackgroundLoadingBudget() {
    switch (state().loading) {
        case ThreadPriority::Low:
            return 0.002;
        case ThreadPriority::BelowNormal:
            return 0.004;
        case ThreadPriority::Normal:
            return 0.010;
        case ThreadPriority::High:
            return 0.050;
    }
    // The setter admits only the four cases above, so this merely gives every path a value, equal
    // to Normal's.
    return 0.010;
}

void Application::Configure(bool headless, int width, int height, const std::string& package,
                            const std::string& looseGame) {
    auto& s = state();
    s.loose = looseGame;
    s.headless = headless;
    // A size of zero or less becomes 1, so the stored size can be used as a divisor.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.package = package;
}

void Application::NotifyQuit() {
    if (state().notified) return;
    // Set before the callbacks run, so a nested call returns at once and no component is told
    // twice.
    state().notified = true;
    auto comps = World::Get().FindComponents([](Component*) { return true; }, true);
    // Each call has its own try block, so one component's exception does not keep the rest from
    // hearing.
    for (auto& c : comps) {
        try {
            c->OnApplicationQuit();
        } catch (const std::exception& e) {
            qv::LogError(std::string("OnApplicationQuit: ") + e.what());
        }
    }
}

void Application::Reset() {
    auto& s = state();
    s.quitting = false;
    s.exitCode = 0;
    s.notified = false;
}

}  // namespace Engine
