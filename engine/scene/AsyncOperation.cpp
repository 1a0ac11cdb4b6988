/*
 * Drives unfinished requests from one process-wide queue. Begin enters a request and, the first
 * time, hooks PollAll into the world's input phase; PollAll advances requests within a time budget
 * and raises completed. Complete finishes a request early for a reader but leaves the event to the
 * next poll, so handlers run from PollAll alone.
 */
#include "scene/AsyncOperation.h"

#include <chrono>
#include <vector>

#include "base/Log.h"
#include "scene/Application.h"
#include "scene/World.h"

namespace Engine {
namespace {

struct Pending {
    // These references keep a request alive while it waits, even if its caller dropped the handle.
    std::vector<Ref<AsyncOperation>> list;
    bool hooked = false;
};

Pending& Queue() {
    static auto* p = new Pending();  // never destroyed: requests may outlive static objects
    return *p;
}

}  // namespace

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

bool AsyncOperation::isDone() const {
    return done_;
}

float AsyncOperation::progress() const {
    return done_ ? 1.f : progress_;
}

void AsyncOperation::Begin() {
    auto& q = Queue();
    if (!q.hooked) {
        q.hooked = true;
        World::Get().AddHook(
            World::Hook::Input, [] { PollAll(); }, -1000);
    }
    if (queued_) return;
    queued_ = true;
    q.list.emplace_back(this);
}

void AsyncOperation::Done() {
    done_ = true;
    progress_ = 1;
}

void AsyncOperation::SetProgress(float value) {
    // NaN fails both comparisons, so it is ignored like a value out of range.
    if (value >= 0 && value <= 1) progress_ = value;
}

void AsyncOperation::Complete() {
    // finishing_ stops the recursion when Finish itself reads a result that calls Complete.
    if (done_ || finishing_) return;
    finishing_ = true;
    try {
        Finish();
    } catch (...) {
        // A failed request still counts as done: the reader gets the exception, later reads do not
        // retry, and completed is still raised.
        finishing_ = false;
        Done();
        throw;
    }
    finishing_ = false;
    if (!done_) Done();
}

void AsyncOperation::PollAll() {
    auto& q = Queue();
    // Requests made during this poll wait for the next one; so do those left when the frame's
    // share for loading is spent (they keep their place ahead of the new ones).
    auto now = std::move(q.list);
    q.list.clear();
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(Application::BackgroundLoadingBudget());
    for (size_t i = 0; i < now.size(); ++i) {
        // The test on i lets one request through however small the budget. If A, B and C wait and
        // A uses up the time unfinished, the next list is B, C, A, so a slow request cannot starve
        // the others.
        if (i > 0 && std::chrono::steady_clock::now() - start > budget) {
            q.list.insert(q.list.begin(), std::make_move_iterator(now.begin() + long(i)),
                          std::make_move_iterator(now.end()));
            break;
        }
        auto& op = now[i];
        if (!op->done_) {
            try {
                op->Poll();
            } catch (const std::exception& e) {
                qv::LogError(std::string("request failed: ") + e.what());
                op->Done();
            }
        }
        // Also reached by a request that Complete finished since the last poll, which skips Poll
        // above.
        if (op->done_ && !op->raised_) {
            op->raised_ = true;
            op->queued_ = false;
            op->completed.Invoke(op.Raw());
        } else if (!op->done_) {
            q.list.push_back(op);
        }
    }
}

int AsyncOperation::PendingCount() {
    return int(Queue().list.size());
}

}  // namespace Engine
