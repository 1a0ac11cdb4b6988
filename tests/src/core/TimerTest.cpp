/*
 * Drives the timer component frame by frame and counts how often its actions run. The timer has
 * three kinds of schedule: each-frame actions, next-pass actions and routines that wait an
 * interval. In one frame the each-frame actions run before the next-pass ones. The tests also
 * cover actions that raise, cancel themselves or clear the whole timer while it is running them.
 */
#include "core/Timer.h"

#include <stdexcept>

#include "SceneFixture.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

class TimerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto* node = new Engine::Node("Timer");
        timer = node->AddComponent<Timer>();
    }
    Timer::Action Count(int& n) {
        return [&n] { ++n; };
    }
    Timer* timer = nullptr;
};

// One call of Schedule, the length of a frame, and the total number of runs expected after each
// frame.
struct ScheduleCase {
    float interval;
    int times;
    float dt;
    std::vector<int> runsAfterEachFrame;
};

TEST_F(TimerTest, ScheduleChoosesTheKindAndRunsAsOftenAsAsked) {
    // The counts follow from the summed frame time. With 0.02 s and frames of 1/64 s, one frame
    // gives 0.0156 and two give 0.031, so the action runs in the second. With 0.5 s and frames of
    // 0.125 s it runs in frames 4, 8 and 12.
    const ScheduleCase cases[] = {
        {0, 0, 1.f / 64, {1, 2, 3, 4, 5}},   // each frame, without end
        {0.01f, 1, 1.f / 64, {1, 1, 1}},     // at the next pass
        {0.02f, 1, 1.f / 64, {0, 1, 1, 1}},  // after 0.02 s
        {0.5f, 0, 0.125f, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
        {0, 3, 1.f / 64, {1, 2, 3, 3, 3}},       // a routine waiting single frames
        {0.01f, 0, 1.f / 64, {1, 2, 3}},         // a routine of 0.01 s waits
        {0.3f, -2, 0.125f, {0, 0, 1, 1, 1, 1}},  // a negative count runs once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s, " << c.times << " times");
        // The earlier case's action refers to its own runs variable, which is gone by now, so it
        // must be cleared before another frame.
        timer->UnscheduleAll();
        int runs = 0;
        timer->Schedule(Count(runs), c.interval, c.times);
        for (size_t f = 0; f < c.runsAfterEachFrame.size(); ++f) {
            Frames(1, c.dt);
            EXPECT_EQ(runs, c.runsAfterEachFrame[f]) << "after frame " << f + 1;
        }
    }
}

TEST_F(TimerTest, IntervalsAreScaledGameTime) {
    EXPECT_EQ(Timer::instance(), timer);
    Engine::Time::timeScale(0.5f);
    int runs = 0;
    timer->ScheduleOnce(Count(runs), 1);
    // Half speed makes each frame count 0.125 s: seven give 0.875 s, short of the interval, and
    // the eighth reaches 1 s.
    Frames(7, 0.25f);
    EXPECT_EQ(runs, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, UnscheduleStopsEveryKind) {
    int each = 0, next = 0, interval = 0;
    int idEach = timer->ScheduleEachFrame(Count(each));
    int idNext = timer->ScheduleNextFrame(Count(next));
    int idInterval = timer->Schedule(Count(interval), 0.25f, 0);
    EXPECT_EQ(idEach, 0);
    EXPECT_EQ(idNext, 1);
    EXPECT_EQ(idInterval, 2);
    // Ids run on across all three kinds, so one call can cancel any of them; the unknown 99 is
    // ignored.
    for (int id : {idEach, idNext, idInterval, 99}) timer->Unschedule(id);
    Frames(4, 0.25f);
    EXPECT_EQ(each + next + interval, 0);
}

TEST_F(TimerTest, AnEachFrameTimerCancelledInsideItsActionIsRemovedInThatPass) {
    int runs = 0, id = -1;
    // The id is captured by reference because it is assigned only after the action has been handed
    // over.
    id = timer->ScheduleEachFrame([&] {
        ++runs;
        timer->Unschedule(id);
    });
    // Read after scheduling, so the node in use is already out of the pool and its return shows as
    // exactly one more.
    const int pooled = timer->PoolSize();
    Frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timer->PoolSize(), pooled + 1);
}

TEST_F(TimerTest, NextPassTimersFromEachKindOfAction) {
    std::vector<std::string> order;
    timer->ScheduleEachFrame([&] {
        // Queued before this frame's next-pass step, so it still runs in the same frame, after
        // "next". One queued during that step waits for the following frame.
        if (order.empty()) timer->ScheduleNextFrame([&] { order.push_back("from each-frame"); });
        order.push_back("each");
    });
    timer->ScheduleNextFrame([&] {
        order.push_back("next");
        timer->ScheduleNextFrame([&] { order.push_back("from next-pass"); });
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"each", "next", "from each-frame"}));
    Frames(1);
    EXPECT_EQ(order.back(), "from next-pass");
}

TEST_F(TimerTest, ARaisingActionEndsThePassAndANextPassOneIsNotRetried) {
    for (bool eachFrame : {true, false}) {
        SCOPED_TRACE(eachFrame ? "each-frame" : "next-pass");
        timer->UnscheduleAll();
        int first = 0, second = 0, third = 0, later = 0;
        auto schedule = [&](Timer::Action a) {
            return eachFrame ? timer->ScheduleEachFrame(a) : timer->ScheduleNextFrame(a);
        };
        schedule(Count(first));
        schedule([&] {
            if (++second == 1) throw std::runtime_error("boom");
        });
        schedule(Count(third));
        if (eachFrame) timer->ScheduleNextFrame(Count(later));
        Frames(1);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(third, 0);
        EXPECT_EQ(later, 0);  // the next-pass step of that frame did not run
        Frames(2);
        // An each-frame action stays scheduled after raising, so first and second run in all three
        // frames and third misses only the first. Next-pass actions are used up when they run,
        // even the one that raises, while third is kept for the second frame.
        EXPECT_EQ(first, eachFrame ? 3 : 1);
        EXPECT_EQ(second, eachFrame ? 3 : 1);
        EXPECT_EQ(third, eachFrame ? 2 : 1);
        EXPECT_EQ(later, eachFrame ? 1 : 0);
    }
    EXPECT_EQ(ErrorsContaining("boom"), 2);
}

TEST_F(TimerTest, ARaisingIntervalActionEndsItsRoutine) {
    int runs = 0;
    int id = timer->Schedule(
        [&] {
            ++runs;
            throw std::runtime_error("interval boom");
        },
        0.25f, 0);
    // Eight intervals pass, but the exception in the first run ended the routine.
    Frames(8, 0.25f);
    EXPECT_EQ(runs, 1);
    timer->Unschedule(id);  // still filed; stopping it is harmless
    EXPECT_EQ(ErrorsContaining("interval boom"), 1);
}

TEST_F(TimerTest, UnscheduleAllRestartsIdsAndEndsAPassInProgress) {
    int a = 0, c = 0, fresh = 0, freshId = -1;
    timer->ScheduleEachFrame(Count(a));
    timer->ScheduleEachFrame([&] {
        timer->UnscheduleAll();
        // Clearing everything restarts the ids at 0 and ends the current pass: the third action
        // never runs, and this new one first runs in the next frame.
        freshId = timer->ScheduleEachFrame(Count(fresh));
    });
    timer->ScheduleEachFrame(Count(c));
    Frames(1);
    EXPECT_EQ(freshId, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(fresh, 0);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(fresh, 2);
}

TEST_F(TimerTest, AnOldTimersCleanUpSparesTheNewTimerWithItsId) {
    // A next-pass action and a last interval run that both clear everything and reschedule.
    int next = 0, interval = 0;
    timer->ScheduleNextFrame([&] {
        timer->UnscheduleAll();
        timer->ScheduleNextFrame(Count(next));
    });
    // The new action gets the same id as the one still running. Tidying up after the old one must
    // not remove it, or next would stay 0.
    Frames(2);
    EXPECT_EQ(next, 1);

    timer->UnscheduleAll();
    int newId = -1;
    timer->ScheduleOnce(
        [&] {
            timer->UnscheduleAll();
            newId = timer->ScheduleOnce(Count(interval), 0.25f);
        },
        0.25f);
    Frames(1, 0.25f);
    ASSERT_EQ(newId, 0);
    // The finished routine and the new one share id 0. If the old one's clean-up had removed the
    // entry, this call would find nothing and the new action would still run.
    timer->Unschedule(newId);  // reaches the new routine: its entry is still filed
    Frames(4, 0.25f);
    EXPECT_EQ(interval, 0);
}

TEST_F(TimerTest, ThePoolKeepsAtMostTwentyNodes) {
    int runs = 0;
    // Thirty nodes come free in a single pass, more than the pool may keep, so it stops at its
    // limit.
    for (int i = 0; i < 30; ++i) timer->ScheduleNextFrame(Count(runs));
    Frames(1);
    EXPECT_EQ(runs, 30);
    EXPECT_EQ(timer->PoolSize(), Timer::MAX_TIMER_NODE_POOL_SIZE);
}

}  // namespace
}  // namespace QVGame::test
