/*
 * Runs queued items on threads started on demand: Submit queues an item, Work takes items in order
 * and runs them with the mutex released, and Drain waits until none is queued or running. The
 * queue, the busy count and the stop flag share that one mutex.
 */
#include "base/ThreadPool.h"

#include <exception>
#include <string>

#include "base/Log.h"

namespace qv {

ThreadPool::ThreadPool(size_t maxThreads) : maxThreads_(maxThreads ? maxThreads : 1) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the mutex, which the workers need to finish the queue; stopping_ keeps Submit
    // from adding threads meanwhile.
    for (auto& t : threads_) t.join();
}

bool ThreadPool::Submit(std::function<void()> item) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    queue_.push_back(std::move(item));
    // Idle threads may already be owed to earlier items, so they are compared with the whole
    // queue: with 3 threads, 2 busy and 2 items queued, 1 < 2 starts a fourth.
    const size_t waiting = threads_.size() - busy_;
    if (waiting < queue_.size() && threads_.size() < maxThreads_)
        threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
    return true;
}

void ThreadPool::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

size_t ThreadPool::threadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_.size();
}

void ThreadPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to run
        auto item = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        try {
            item();
        } catch (const std::exception& e) {
            LogError(std::string("work item failed: ") + e.what());
        }
        item = nullptr;  // its captures die before the pool counts the item as done
        lock.lock();
        --busy_;
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(64);
    return pool;
}

}  // namespace qv
