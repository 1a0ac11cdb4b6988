/*
 * Runs work once, on whichever thread first moves the state from queued to running; the other
 * returns from Run at once.
 */
#include "assets/BackgroundJob.h"

#include "base/ThreadPool.h"

namespace qv {

BackgroundJob::BackgroundJob(std::function<void()> work) : work_(std::move(work)) {}

void BackgroundJob::Start(const std::shared_ptr<BackgroundJob>& job) {
    ThreadPool::Shared().Submit([job] { job->Run(); });
}

void BackgroundJob::Run() {
    int expected = kQueued;
    if (!state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return;
    work_();  // the work catches its own errors
    work_ = nullptr;
    // Taking the lock keeps the notification from falling between a waiter's test and its sleep,
    // which would leave it blocked.
    std::lock_guard lock(mutex_);
    state_.store(kDone, std::memory_order_release);
    ended_.notify_all();
}

void BackgroundJob::Wait() {
    Run();
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == kDone; });
}

}  // namespace qv
