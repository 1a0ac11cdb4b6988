#pragma once
// Work items on background threads. Threads are made when every one is busy (up to a cap) and
// then kept, so that a blocking item (a download waiting on the network) never holds back the
// others for long. Items never run on the caller's thread. The destructor lets the queued
// items run, then joins every thread: owners stop their blocking items first (abort their
// transfers), so that the join is quick.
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
    explicit ThreadPool(size_t maxThreads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // An item that raises is logged and ends only itself. After shutdown began, items are
    // refused (false).
    bool Submit(std::function<void()> item);
    // Waits until every queued and running item has ended.
    void Drain();
    size_t threadCount() const;

    // The process-wide pool of work items, joined when the process exits.
    static ThreadPool& Shared();

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    size_t maxThreads_, busy_ = 0;
    bool stopping_ = false;
};

}  // namespace qv
