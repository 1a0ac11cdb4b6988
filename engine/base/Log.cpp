/*
 * Echoes a message to standard error when that is on, then passes it to the registered handlers on
 * the thread that logged it. Log copies the handler list under the registry lock and calls the
 * copies after releasing it, so a handler may add or remove handlers without a deadlock. The
 * native writer has a lock of its own and is reached through WriteNativeLog; Log does not call it.
 */
#include "base/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Thread.h"

namespace qv {
namespace {

// The handler is shared so that the copy Log takes is cheap and keeps the function alive even if
// its entry is removed during the loop.
struct Entry {
    int id;
    bool threaded;
    std::shared_ptr<LogHandler> handler;
};

struct Registry {
    std::mutex lock;
    std::vector<Entry> entries;
    int nextId = 1;
};

Registry& registry() {
    static Registry* r = new Registry;  // outlives static destructors that still log
    return *r;
}

std::atomic<bool> g_echo{true};
thread_local int t_depth = 0;

struct NativeLog {
    std::mutex lock;
    std::shared_ptr<const NativeLogWriter> writer;
};

NativeLog& nativeLog() {
    static NativeLog* n = new NativeLog;  // the console thread may still write at exit
    return *n;
}

const char* Label(LogType t) {
    switch (t) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Exception:
            return "exception";
        default:
            return "info";
    }
}

}  // namespace

void Log(LogType type, std::string_view message) {
    std::string text(message);
    std::string stack;
    // Two frames are skipped, StackTrace's own and this one, so the trace starts at the caller.
    if (type == LogType::Error || type == LogType::Exception) stack = StackTrace(2);
    EchoLog(type, text);
    // A handler that logs again reaches only the echo, or it would recurse without end.
    if (t_depth > 0) return;
    std::vector<Entry> snapshot;
    {
        std::lock_guard g(registry().lock);
        snapshot = registry().entries;
    }
    const bool main = IsMainThread();
    ++t_depth;
    for (auto& e : snapshot) {
        // An unthreaded handler misses messages from other threads; they are not queued for it.
        if (!e.threaded && !main) continue;
        try {
            (*e.handler)(text, stack, type);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "[error] log handler failed: %s\n", ex.what());
        }
    }
    --t_depth;
}

int AddLogHandler(LogHandler handler, bool threaded) {
    std::lock_guard g(registry().lock);
    int id = registry().nextId++;
    registry().entries.push_back({id, threaded, std::make_shared<LogHandler>(std::move(handler))});
    return id;
}

void RemoveLogHandler(int id) {
    std::lock_guard g(registry().lock);
    auto& v = registry().entries;
    std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

void SetLogEcho(bool on) {
    g_echo = on;
}

void EchoLog(LogType type, std::string_view message) {
    // The length is passed because a string_view need not end in NUL.
    if (g_echo.load(std::memory_order_relaxed))
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), int(message.size()), message.data());
}

void SetNativeLogWriter(NativeLogWriter writer) {
    auto next = writer ? std::make_shared<const NativeLogWriter>(std::move(writer)) : nullptr;
    std::lock_guard g(nativeLog().lock);
    nativeLog().writer = std::move(next);
}

bool WriteNativeLog(LogType type, const std::string& message) {
    std::shared_ptr<const NativeLogWriter> writer;
    {
        // The held pointer keeps the writer alive if SetNativeLogWriter replaces it during the
        // call, and calling it unlocked lets it write again without a deadlock.
        std::lock_guard g(nativeLog().lock);
        writer = nativeLog().writer;
    }
    if (!writer) return false;
    (*writer)(type, message);
    return true;
}

std::string StackTrace(int skip) {
    void* frames[32];
    int n = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skip; i < n && names; ++i) {
        out += names[i];
        out += '\n';
    }
    // backtrace_symbols returns one allocated block, so the array is freed and its strings are
    // not.
    free(names);
    return out;
}

}  // namespace qv
