#pragma once
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Log.h"
#include "scene/Component.h"

namespace QVGame {

// The boot scene's console: a thread that passes the queued log messages to the host's native
// log every 50 ms, in order. The queue is static and filled from any thread; without a console
// in the scene it only grows. One thread per process: the first console to wake starts it and
// also queues the engine's main-thread messages; destroying that console (or the end of the
// process) stops and joins it after one last pass, so nothing queued before is left behind.
class QV_HIDDEN QV_NOSLOT ConsoleWindow : public Engine::Component {
public:
    struct LogData {
        std::string message;
        qv::LogType type = qv::LogType::Log;
        // Came from the engine's log, which has echoed it to standard error already.
        bool fromEngine = false;
    };

    ConsoleWindow();
    ~ConsoleWindow() override;

    static void Push(const std::string& text, qv::LogType type);
    // Writes one message to the host's native log; false when the platform layer has not
    // installed a writer yet.
    static bool HandleLog(const std::string& text, qv::LogType type);
    // Queues an engine message; the stack trace is dropped.
    static void HandleLogFromEngine(const std::string& text, const std::string& stackTrace,
                                    qv::LogType type);
    static void ShowConsole(const std::string& folder);
    static void CloseNamedPipe();

    // Takes every queued message, oldest first.
    static std::vector<LogData> TakeAll();
    static bool IsRunning();

    void Awake() override;
    void OnDestroyed() override;

private:
    void Shut();
    bool ownsThread_ = false;
    int engineHandler_ = 0;
};

}  // namespace QVGame
