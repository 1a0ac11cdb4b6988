#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Log.h"

namespace QVGame {

// A stack of named stopwatches for timing start-up phases, printed through Logger as
// "[ProfilerWatcher] message: Nms". At most one group is open: stopwatches ended inside it
// are collected, the last ended first. Unbalanced calls are logged, never thrown. Main thread.
class QV_HIDDEN QV_NOSLOT ProfilerWatcher {
public:
    class Watcher {
    public:
        Watcher();
        explicit Watcher(std::string message);

        void Start();
        void Stop();
        bool running() const;
        // Whole milliseconds measured so far; 0 for one that never started.
        int64_t ElapsedMilliseconds() const;
        const std::string& message() const;

    private:
        using Clock = std::chrono::steady_clock;
        std::string message_;
        Clock::time_point started_{};
        Clock::duration elapsed_{};
        bool running_ = false;
    };

    static void Begin(const std::string& message);
    // The top stopwatch, stopped; a never-started one when nothing was begun.
    static Watcher End();
    // Errors print through Logger.LogError, warnings through LogWarning, the rest through Log.
    static void EndAndPrint(qv::LogType type);
    static void ClearAll();
    static void BeginGroup();
    // The group's stopwatches, last ended first; none when no group was open. Stopwatches
    // still running are logged and dropped.
    static std::optional<std::vector<Watcher>> EndGroup();
    static void EndGroupAndPrint(qv::LogType type);
};

}  // namespace QVGame
