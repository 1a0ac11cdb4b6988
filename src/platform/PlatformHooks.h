#pragma once
// What the platform bridge asks of classes that sit above it (the launch sequence, the
// resource book, the application facade). Each owner installs its function when it starts;
// an empty hook is logged and skipped, so the bridge works on its own in tests. Main thread.
#include <functional>
#include <string>

#include "base/Annotate.h"

namespace QVGame {

struct QV_HIDDEN QV_NOSLOT PlatformHooks {
    // The host's quick fix: delete the launch files, then restart the launch in place.
    static inline std::function<void()> quickFixClient;
    // Ask for the free disk space again and hand it to the downloads.
    static inline std::function<void()> updateFreeDiskSize;
    // End the application.
    static inline std::function<void()> quit;
    // Start a second client process (the desktop relaunch).
    static inline std::function<void()> openClient;
    // The crash reporter's app id for this project and platform: a setting, "" without one.
    static inline std::function<std::string()> crashReportAppId;
    // The screen's size in pixels; 1280 by 720 without a hook.
    static inline std::function<void(int& width, int& height)> screenSize;

    // Runs the hook, or logs that nobody installed it.
    static void Run(const std::function<void()>& hook, const char* what);
};

}  // namespace QVGame
