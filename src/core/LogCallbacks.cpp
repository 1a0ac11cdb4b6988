#include "core/LogCallbacks.h"

#include <memory>
#include <mutex>
#include <vector>

#include "base/Log.h"

namespace QVGame {
namespace {

struct CallbackList {
    std::mutex lock;  // one engine message at a time through this list
    std::vector<Logger::LogCallback> items;
};

struct Callbacks {
    std::mutex guard;  // held only to read or swap the pointer below
    std::shared_ptr<CallbackList> logCallbackEvent = std::make_shared<CallbackList>();
    std::once_flag _hasRegisterLogCallback;  // the engine's log hook is installed once
};

// Never destroyed: workers and static destructors may still log at exit.
Callbacks& callbacks() {
    static Callbacks* c = new Callbacks;
    return *c;
}

LogLevel LevelOf(qv::LogType type) {
    switch (type) {
        case qv::LogType::Error:
            return LogLevel::Error;
        case qv::LogType::Warning:
            return LogLevel::Warning;
        case qv::LogType::Exception:
            return LogLevel::Exception;
        default:
            return LogLevel::Info;  // log, assertion and anything newer
    }
}

std::shared_ptr<CallbackList> Current() {
    std::lock_guard g(callbacks().guard);
    return callbacks().logCallbackEvent;
}

void EngineHook(const std::string& message, const std::string& stack, qv::LogType type) {
    std::shared_ptr<CallbackList> list = Current();
    if (list->items.empty()) return;
    std::lock_guard g(list->lock);
    for (auto& callback : list->items) callback(message, stack, LevelOf(type));
}

template <class Change>
void Replace(Change change) {
    Callbacks& c = callbacks();
    std::call_once(c._hasRegisterLogCallback,
                   [] { qv::AddLogHandler(EngineHook, /*threaded=*/true); });
    std::lock_guard g(c.guard);
    auto next = std::make_shared<CallbackList>();
    next->items = c.logCallbackEvent->items;
    change(next->items);
    c.logCallbackEvent = std::move(next);
}

}  // namespace

void LogCallbacks::Add(const Logger::LogCallback& callback) {
    Replace([&](std::vector<Logger::LogCallback>& items) { items.push_back(callback); });
}

void LogCallbacks::Remove(const Logger::LogCallback& callback) {
    Replace([&](std::vector<Logger::LogCallback>& items) {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (*it == callback) {
                items.erase(std::next(it).base());
                return;
            }
    });
}

}  // namespace QVGame
