// qvclient: starts the boot scene and runs frames until the game quits or --frames is reached.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "BootScene.h"
#include "Options.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Thread.h"
#include "graphics/Graphics.h"
#include "host/JavaHost.h"
#include "scene/Application.h"
#include "scene/Preferences.h"
#include "scene/World.h"
#include "update/ResourceFileBook.h"

namespace {

// Returns the process's exit status: 2 for a folder that does not exist, 1 when the Java host
// fails to start, otherwise the application's own code.
int Run(const qvapp::Options& o) {
    namespace fs = std::filesystem;
    if (!o.package.empty() && !fs::is_directory(o.package)) {
        std::fprintf(stderr, "qvclient: %s: no such package folder\n", o.package.c_str());
        return 2;
    }
    if (!o.loose.empty() && !fs::is_directory(o.loose)) {
        std::fprintf(stderr, "qvclient: --loose %s: no such game folder\n", o.loose.c_str());
        return 2;
    }
    if (!o.data.empty())
        qv::Paths::SetPersistentData(fs::absolute(o.data).lexically_normal().string());
    const std::string package =
        o.package.empty() ? std::string() : fs::absolute(o.package).lexically_normal().string();
    if (!package.empty()) qv::Paths::SetPackage(package);
    if (!o.hostClasspath.empty() && !qv::JavaHost::Start(o.hostClasspath)) {
        std::fprintf(stderr, "qvclient: --host-classpath %s: the Java host did not start\n",
                     o.hostClasspath.c_str());
        return 1;
    }
    // The path is built from the persistent data folder, so this must follow SetPersistentData
    // above.
    Engine::Preferences::SetFile(qv::Paths::PersistentData() + "/preferences.bin");
    bool headless = o.headless;
    // Either variable, X11's or Wayland's, is enough to try for a window.
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        qv::LogInfo("no display: running headless");
        headless = true;
    }
    const std::string loose =
        o.loose.empty() ? std::string() : fs::absolute(o.loose).lexically_normal().string();
    // When both folders are given the package is the main one, and the loose folder still goes
    // along as the last argument.
    Engine::Application::Configure(headless, o.width, o.height, package.empty() ? loose : package,
                                   loose);
    qvapp::BuildBootScene(o);
    QVGame::ResourceFileBook::instance()->UseStorePaths(package.empty() ? loose : package,
                                                        qv::Paths::PersistentData() + "/");

    auto& world = Engine::World::Get();
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration<double>(1.0 / 60);
    auto last = Clock::now();
    auto next = last + std::chrono::duration_cast<Clock::duration>(frameTime);
    bool shot = false;
    // A negative count runs until the game quits; 0 runs no frame at all, and a requested
    // screenshot is then saved after the loop.
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        // The picture of the last frame is read back before it is presented.
        if (!o.screenshot.empty() && frame == o.frames - 1) {
            Engine::Graphics::CaptureScreenshot(o.screenshot);
            shot = true;
        }
        double dt = o.step ? *o.step : std::chrono::duration<double>(Clock::now() - last).count();
        last = Clock::now();
        // Caps the time one frame may advance: after a stall of 2 seconds the game moves on by
        // 0.25.
        world.Frame(float(std::min(dt, 0.25)));
        if (Engine::Application::isQuitting()) break;
        if (!o.step) {
            // Sleeps until a point on a fixed schedule, not for a fixed span, so the frame's own
            // work is absorbed: 10 ms of work leaves about 6.7 ms of sleep. After a slow frame the
            // point has already passed and the loop goes on at once until it has caught up.
            std::this_thread::sleep_until(next);
            next += std::chrono::duration_cast<Clock::duration>(frameTime);
        }
    }
    // A game that quit on its own: the screen as its last frame left it.
    if (!o.screenshot.empty() && !shot) Engine::Graphics::SaveScreenshot(o.screenshot);
    // Comes before the world is cleared, so that whatever reacts to quitting still finds its
    // nodes.
    Engine::Application::NotifyQuit();
    world.Clear();
    return Engine::Application::exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    // Done first, before any engine code runs on this thread.
    qv::MarkMainThread();
    qvapp::Options options;
    // Parsing has its own try block, so the usage text follows command-line errors alone; an
    // invalid_argument thrown later inside Run is reported without it and gives status 1.
    try {
        options = qvapp::Parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "qvclient: %s\n%s", e.what(), qvapp::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(qvapp::Usage(), stdout);
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvclient: %s\n", e.what());
        return 1;
    }
}
