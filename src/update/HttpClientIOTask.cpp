#include "update/HttpClientIOTask.h"

#include <exception>

#include "base/ThreadPool.h"

namespace QVGame {

HttpClientIOTask::HttpClientIOTask(std::function<void()> work) : work_(std::move(work)) {}

void HttpClientIOTask::Start() {
    if (started_.exchange(true)) return;
    Engine::Ref<HttpClientIOTask> self(this);
    auto run = [self] {
        try {
            self->work_();
        } catch (const std::exception& e) {
            self->failed_ = true;
            self->messages_.push_back(e.what());
        }
        self->work_ = nullptr;
        self->completed_.store(true);
    };
    if (!qv::ThreadPool::Shared().Submit(run)) {
        failed_ = true;
        messages_.push_back("the file workers have stopped");
        completed_.store(true);
    }
}

}  // namespace QVGame
