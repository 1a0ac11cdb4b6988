#pragma once
// A few worker threads that run queued work items in order of submission. Items share nothing
// with the main thread but what they bring (atomics, queues, results published through an
// atomic flag). Stopping drops the items that have not started and joins the workers after the
// running ones return; the shared pool stops at process exit, so a long item delays exit.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class ThreadPool {
public:
    explicit ThreadPool(size_t threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues the item; false (and nothing queued) once the pool is stopping. An exception an
    // item lets out is swallowed there, so the item must report its own failures.
    bool Submit(std::function<void()> work);
    void Stop();

    // Two workers, started on first use.
    static ThreadPool& Shared();

private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace qv
