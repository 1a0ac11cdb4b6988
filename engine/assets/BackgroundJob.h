#pragma once
// One piece of work for the shared thread pool that the main thread can also claim: Wait runs it
// on the calling thread when no worker has started it yet, else blocks until the worker ends.
// Whatever the work writes is visible to the thread that saw Done() or returned from Wait.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "base/Annotate.h"

namespace qv {

class QV_HIDDEN BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work);
    // Queues it; a pool that refuses (shutting down) leaves it for Wait.
    static void Start(const std::shared_ptr<BackgroundJob>& job);
    bool Done() const { return state_.load(std::memory_order_acquire) == kDone; }
    void Wait();

private:
    enum { kQueued, kRunning, kDone };
    void Run();
    std::function<void()> work_;
    std::atomic<int> state_{kQueued};
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace qv
