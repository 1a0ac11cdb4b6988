#include "core/ProfilerWatcher.h"

#include "base/Format.h"
#include "core/Logger.h"

namespace QVGame {
namespace {

std::vector<ProfilerWatcher::Watcher> m_watcherStack;
std::optional<std::vector<ProfilerWatcher::Watcher>> m_lastWatcherList;

void Print(const ProfilerWatcher::Watcher& w, qv::LogType type) {
    std::string text =
        qv::FormatN("[ProfilerWatcher] {0}: {1}ms", w.message(), w.ElapsedMilliseconds());
    if (type == qv::LogType::Error)
        Logger::LogError(text);
    else if (type == qv::LogType::Warning)
        Logger::LogWarning(text);
    else
        Logger::Log(text);
}

}  // namespace

ProfilerWatcher::Watcher::Watcher() = default;
ProfilerWatcher::Watcher::Watcher(std::string message) : message_(std::move(message)) {}

void ProfilerWatcher::Watcher::Start() {
    if (running_) return;
    started_ = Clock::now();
    running_ = true;
}

void ProfilerWatcher::Watcher::Stop() {
    if (!running_) return;
    elapsed_ += Clock::now() - started_;
    running_ = false;
}

bool ProfilerWatcher::Watcher::running() const {
    return running_;
}

int64_t ProfilerWatcher::Watcher::ElapsedMilliseconds() const {
    auto total = elapsed_ + (running_ ? Clock::now() - started_ : Clock::duration{});
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

const std::string& ProfilerWatcher::Watcher::message() const {
    return message_;
}

void ProfilerWatcher::Begin(const std::string& message) {
    m_watcherStack.emplace_back(message);
    m_watcherStack.back().Start();
}

ProfilerWatcher::Watcher ProfilerWatcher::End() {
    if (m_watcherStack.empty()) {
        Logger::LogError("End()要和Begin()成对使用");
        return Watcher();
    }
    Watcher w = std::move(m_watcherStack.back());
    m_watcherStack.pop_back();
    w.Stop();
    if (m_lastWatcherList) m_lastWatcherList->insert(m_lastWatcherList->begin(), w);
    return w;
}

void ProfilerWatcher::EndAndPrint(qv::LogType type) {
    Print(End(), type);
}

void ProfilerWatcher::ClearAll() {
    m_lastWatcherList.reset();
    m_watcherStack.clear();
}

void ProfilerWatcher::BeginGroup() {
    if (m_lastWatcherList) {
        Logger::LogWarning("一次只能有一个Group");
        return;
    }
    m_lastWatcherList.emplace();
}

std::optional<std::vector<ProfilerWatcher::Watcher>> ProfilerWatcher::EndGroup() {
    auto list = std::move(m_lastWatcherList);
    m_lastWatcherList.reset();
    if (!m_watcherStack.empty()) {
        Logger::LogError("还有Watcher没有End()就调EndGroup()了！！！");
        m_watcherStack.clear();
    }
    return list;
}

void ProfilerWatcher::EndGroupAndPrint(qv::LogType type) {
    if (auto list = EndGroup())
        for (auto& w : *list) Print(w, type);
}

}  // namespace QVGame
