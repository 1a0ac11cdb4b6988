#pragma once
// A request that ends in a later frame: a bundle opened or an asset decoded off the main thread.
// Pending requests are polled at the start of every frame; `completed` is raised there once, on
// the main thread, even for a request that a reader finished early. A handler added after that
// is not called: test isDone first. Reading a result of an unfinished request finishes it at
// once, blocking the main thread (a subclass's Finish). A routine can wait on one: C++ with
// `co_await WaitFor(op)`, Lua by yielding it; either resumes in a later frame.
#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Ref.h"

namespace Engine {

class AsyncOperation : public RefCounted {
public:
    ~AsyncOperation() override;
    QV_PROPERTY bool isDone() const;
    // 0..1; 1 once done.
    QV_PROPERTY float progress() const;
    Multicast<void(AsyncOperation*)> completed{this};

    // Polls every pending request once (the frame does this; tests may too).
    QV_HIDDEN static void PollAll();
    QV_HIDDEN static int PendingCount();

protected:
    AsyncOperation();
    // Queues the request for polling; its first poll comes in a later frame, never inside the
    // call that made it.
    void Begin();
    // Main thread, once a frame while not done: advance, and call Done when finished.
    virtual void Poll() = 0;
    // Main thread: finish now, blocking; must call Done.
    virtual void Finish() = 0;
    void Done();
    void SetProgress(float value);
    // Finishes an unfinished request now; what the result accessors call first.
    void Complete();

private:
    bool done_ = false, raised_ = false, queued_ = false, finishing_ = false;
    float progress_ = 0;
};

}  // namespace Engine
