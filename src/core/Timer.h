#pragma once
// The scheduler of deferred and repeated actions on the main thread. Each schedule returns an
// id (one counter for every kind, restarted at 0 by UnscheduleAll) that cancels it. Intervals
// are seconds of scaled game time; `times` 0 runs without end, n > 0 runs n times, a negative
// count runs once.
//
// Frame timers run in the component's update: the each-frame ones first, then the next-pass
// ones. An action that raises ends that pass (the frame logs the error); the rest of its
// snapshot runs in the next pass, and a next-pass action that raised is not run again.
// Interval timers are routines of the component: the first run comes one wait after
// scheduling, and an action that raises ends its routine.
#include <cstdint>
#include <map>
#include <vector>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

class Timer : public Engine::Component {
public:
    using Action = Engine::Callback<void()>;

    // A frame timer's entry. Pooled and reused, so it has no patch slots.
    class QV_HIDDEN QV_NOSLOT TimerNode : public Engine::RefCounted {
    public:
        int id = -1;
        Action callback;
        bool isDead = false;
    };

    static constexpr int MAX_TIMER_NODE_POOL_SIZE = 20;

    Timer();
    ~Timer() override;

    // Set when the component wakes; none before.
    QV_PROPERTY static Timer* instance();

    QV_HIDDEN int Schedule(Action action, float interval, int times);
    QV_HIDDEN int ScheduleOnce(Action action, float interval);
    QV_HIDDEN int ScheduleEachFrame(Action action);
    QV_HIDDEN int ScheduleNextFrame(Action action);
    // An id that no timer holds changes nothing.
    QV_HIDDEN void Unschedule(int id);
    // Also ends a pass that is running.
    QV_HIDDEN void UnscheduleAll();

    QV_HIDDEN int PoolSize() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct RunningRoutine {
        uint64_t serial;
        Engine::Ref<Engine::Coroutine> routine;
    };

    int ScheduleFrameTimer(std::map<int, Engine::Ref<TimerNode>>& timers, Action action);
    Engine::Routine IntervalRoutine(int id, uint64_t serial, Action action, float interval,
                                    int times);
    // False when UnscheduleAll ran inside the pass.
    bool RunPass(std::map<int, Engine::Ref<TimerNode>>& timers, bool once);
    void Recycle(TimerNode* node);

    int m_id = 0;
    uint64_t m_serial = 0;   // tells a routine from a later one that got the same id
    uint64_t m_cleared = 0;  // counts UnscheduleAll calls, so a pass sees one
    std::map<int, RunningRoutine> m_routines;
    std::vector<Engine::Ref<TimerNode>> m_timerNodePool;
    std::map<int, Engine::Ref<TimerNode>> m_eachFrameTimers;
    std::map<int, Engine::Ref<TimerNode>> m_nextFrameTimers;
    std::vector<Engine::Ref<TimerNode>> m_nodeHelpList;
};

}  // namespace QVGame
