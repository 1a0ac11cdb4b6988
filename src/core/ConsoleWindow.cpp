#include "core/ConsoleWindow.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace QVGame {
namespace {

constexpr auto kPassInterval = std::chrono::milliseconds(50);

struct Queue {
    std::mutex lock;
    std::deque<ConsoleWindow::LogData> items;
};

// Never destroyed: code running after main (static destructors) may still log.
Queue& logQueue() {
    static Queue* q = new Queue;
    return *q;
}

// Until the platform layer installs the native log, Logger's own messages would show nowhere
// on a desktop, so they go to standard error as the engine's do.
void Deliver(const ConsoleWindow::LogData& d) {
    if (!ConsoleWindow::HandleLog(d.message, d.type) && !d.fromEngine)
        qv::EchoLog(d.type, d.message);
}

void Drain() {
    for (auto& d : ConsoleWindow::TakeAll()) Deliver(d);
}

class ConsoleThread {
public:
    ~ConsoleThread() { Stop(); }  // at exit, when no console was destroyed

    // False when a thread is running already.
    bool Start() {
        std::lock_guard g(control_);
        if (thread_.joinable()) return false;
        threadStop = false;
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    void Stop() {
        std::lock_guard g(control_);
        if (!thread_.joinable()) return;
        {
            std::lock_guard w(wakeLock_);
            threadStop = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    bool Running() {
        std::lock_guard g(control_);
        return thread_.joinable();
    }

private:
    void Run() {
        for (;;) {
            Drain();
            std::unique_lock w(wakeLock_);
            if (wake_.wait_for(w, kPassInterval, [this] { return threadStop.load(); })) break;
        }
        // Whatever was queued before the stop still reaches the native log.
        Drain();
    }

    std::mutex control_;  // Start and Stop
    std::thread thread_;
    std::atomic<bool> threadStop{false};
    std::mutex wakeLock_;
    std::condition_variable wake_;
};

ConsoleThread g_thread;

}  // namespace

ConsoleWindow::ConsoleWindow() = default;
ConsoleWindow::~ConsoleWindow() {
    Shut();
}

void ConsoleWindow::Push(const std::string& text, qv::LogType type) {
    std::lock_guard g(logQueue().lock);
    logQueue().items.push_back({text, type, false});
}

bool ConsoleWindow::HandleLog(const std::string& text, qv::LogType type) {
    return qv::WriteNativeLog(type, text);
}

void ConsoleWindow::HandleLogFromEngine(const std::string& text, const std::string& stackTrace,
                                        qv::LogType type) {
    (void)stackTrace;
    std::lock_guard g(logQueue().lock);
    logQueue().items.push_back({text, type, true});
}

void ConsoleWindow::ShowConsole(const std::string& folder) {
    (void)folder;
}
void ConsoleWindow::CloseNamedPipe() {}

std::vector<ConsoleWindow::LogData> ConsoleWindow::TakeAll() {
    std::deque<LogData> taken;
    {
        std::lock_guard g(logQueue().lock);
        taken.swap(logQueue().items);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

bool ConsoleWindow::IsRunning() {
    return g_thread.Running();
}

void ConsoleWindow::Awake() {
    ownsThread_ = g_thread.Start();
    if (ownsThread_) engineHandler_ = qv::AddLogHandler(HandleLogFromEngine, /*threaded=*/false);
}

void ConsoleWindow::OnDestroyed() {
    Shut();
}

void ConsoleWindow::Shut() {
    if (!ownsThread_) return;
    ownsThread_ = false;
    qv::RemoveLogHandler(engineHandler_);
    g_thread.Stop();
}

}  // namespace QVGame
