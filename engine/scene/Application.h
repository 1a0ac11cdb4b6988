#pragma once
// The running client as the frame loop sees it: whether it was asked to quit and with which
// status, the screen size, and whether a window exists.
#include <cstdint>
#include <string>

#include "base/Annotate.h"

namespace Engine {

// How much of each frame the main thread gives to finishing background loads: Low 2 ms,
// BelowNormal 4 ms, Normal 10 ms, High 50 ms. At least one request is finished a frame.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class Application {
public:
    // Ends the client after the current frame: every component hears OnApplicationQuit.
    static void Quit();
    static void Quit(int exitCode);
    QV_PROPERTY static bool isQuitting();
    QV_PROPERTY static int exitCode();
    QV_PROPERTY static bool isHeadless();
    QV_PROPERTY static int screenWidth();
    QV_PROPERTY static int screenHeight();
    // The persistent data directory (see qv::Paths); nothing here creates it.
    QV_PROPERTY static std::string persistentDataPath();
    // The package folder the client was started with.
    QV_PROPERTY static std::string packagePath();
    // Desktop development: the game folder whose scripts and UI files are read as they are
    // ("" in phone mode).
    QV_PROPERTY static std::string looseGamePath();
    // Bytes the process holds on its heap now: the sanitizer allocator's count in a sanitizer
    // build, else what malloc has handed out and not had back. For checks that memory stays
    // flat across restarts; allocations of other threads in flight count too.
    QV_PROPERTY static int64_t liveHeapBytes();
    QV_PROPERTY static ThreadPriority backgroundLoadingPriority();
    QV_PROPERTY static void backgroundLoadingPriority(ThreadPriority priority);
    // The frame time in seconds that the priority gives to finishing requests.
    QV_HIDDEN static double BackgroundLoadingBudget();

    QV_HIDDEN static void Configure(bool headless, int width, int height,
                                    const std::string& package, const std::string& looseGame = "");
    // Called once by the frame loop when it stops.
    QV_HIDDEN static void NotifyQuit();
    QV_HIDDEN static void Reset();
};

}  // namespace Engine
