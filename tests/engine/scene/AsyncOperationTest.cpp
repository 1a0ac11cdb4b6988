// Finishing requests on the main thread takes at most the frame's share that the loading
// priority gives, and requests left over keep their order.
#include "scene/AsyncOperation.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "scene/Application.h"

namespace {

using namespace Engine;

class SlowRequest : public AsyncOperation {
public:
    SlowRequest(std::vector<int>& order, int id) : order_(order), id_(id) { Begin(); }

protected:
    void Poll() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        order_.push_back(id_);
        Done();
    }
    void Finish() override { Done(); }

private:
    std::vector<int>& order_;
    int id_;
};

TEST(AsyncOperation, ThePriorityBoundsTheRequestsFinishedInOneFrame) {
    struct Restore {
        ~Restore() { Application::backgroundLoadingPriority(ThreadPriority::Normal); }
    } restore;
    std::vector<int> order;
    std::vector<Ref<AsyncOperation>> ops;
    for (int i = 0; i < 6; ++i) ops.emplace_back(new SlowRequest(order, i));

    Application::backgroundLoadingPriority(ThreadPriority::Low);
    AsyncOperation::PollAll();
    EXPECT_EQ(order.size(), 1u) << "2 ms: one 3 ms request, and always at least one";
    ops.emplace_back(new SlowRequest(order, 6));  // made later, finished after the others

    Application::backgroundLoadingPriority(ThreadPriority::High);
    AsyncOperation::PollAll();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (auto& op : ops) EXPECT_TRUE(op->isDone());
    EXPECT_EQ(AsyncOperation::PendingCount(), 0);
}

}  // namespace
