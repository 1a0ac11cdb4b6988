#include "base/ThreadPool.h"

namespace qv {

ThreadPool::ThreadPool(size_t threads) {
    workers_.reserve(threads);
    for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    Stop();
}

bool ThreadPool::Submit(std::function<void()> work) {
    {
        std::lock_guard g(lock_);
        if (stopping_) return false;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::Stop() {
    {
        std::lock_guard g(lock_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock g(lock_);
            wake_.wait(g, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
            // An item reports its own failures; nothing may leave a worker thread.
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(2);
    return pool;
}

}  // namespace qv
