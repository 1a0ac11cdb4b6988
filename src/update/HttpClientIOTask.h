#pragma once
// A file task of HttpClient (reading an upload, saving a download): made unstarted, run once on
// the thread pool, reported on the main thread. Its work writes only its own results; they are
// read once completed() is true.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT HttpClientIOTask : public Engine::RefCounted {
public:
    // The work raises to fail the task; its message is kept.
    explicit HttpClientIOTask(std::function<void()> work);

    bool started() const { return started_.load(); }
    bool completed() const { return completed_.load(); }
    // 0 after a clean run, -1 after a failure.
    int status() const { return failed_ ? -1 : 0; }
    const std::vector<std::string>& messages() const { return messages_; }
    void Start();

    std::function<void(int status)> callback;

private:
    std::function<void()> work_;
    std::atomic<bool> started_{false}, completed_{false};
    bool failed_ = false;
    std::vector<std::string> messages_;
};

}  // namespace QVGame
