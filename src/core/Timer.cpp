/*
 * Runs callbacks after an interval or once per frame. Interval timers are routines on this
 * component, while frame timers are pooled nodes that Update walks in two passes, first the
 * repeating ones and then the single ones. Both kinds draw ids from m_id, so Unschedule can look
 * one id up in all three maps. UnscheduleAll starts the ids again at 0; m_serial and m_cleared
 * then tell old work from new.
 */
#include "core/Timer.h"

#include "scene/Routine.h"
#include "scene/World.h"

namespace QVGame {
namespace {

Engine::Ref<Timer> s_instance;

}  // namespace

Timer::Timer() {
    // Timers run before the game's own updates.
    Engine::World::Get().SetExecutionOrder(typeid(Timer), -1000);
}

Timer::~Timer() = default;

Timer* Timer::instance() {
    return s_instance.Get();
}

void Timer::Awake() {
    s_instance = this;
}

// times 0 means without end. Interval 0 with times 0 runs each frame, and 0.01 with times 1 goes
// to the next-frame list; 0.01 with times 3 becomes a routine.
int Timer::Schedule(Action action, float interval, int times) {
    if (interval < 0.001f && times == 0) return ScheduleEachFrame(std::move(action));
    if (interval < 0.0167f && times == 1) return ScheduleNextFrame(std::move(action));
    const int id = m_id++;
    const uint64_t serial = ++m_serial;
    auto routine = StartRoutine(IntervalRoutine(id, serial, std::move(action), interval, times));
    // A routine that already ended inside its first step is not filed.
    if (routine && !routine->isDone()) m_routines[id] = {serial, routine};
    return id;
}

int Timer::ScheduleOnce(Action action, float interval) {
    return Schedule(std::move(action), interval, 1);
}

int Timer::ScheduleEachFrame(Action action) {
    return ScheduleFrameTimer(m_eachFrameTimers, std::move(action));
}

int Timer::ScheduleNextFrame(Action action) {
    return ScheduleFrameTimer(m_nextFrameTimers, std::move(action));
}

int Timer::ScheduleFrameTimer(std::map<int, Engine::Ref<TimerNode>>& timers, Action action) {
    const int id = m_id++;
    Engine::Ref<TimerNode> node;
    if (m_timerNodePool.empty()) {
        node = new TimerNode;
    } else {
        node = std::move(m_timerNodePool.back());
        m_timerNodePool.pop_back();
    }
    node->id = id;
    node->callback = std::move(action);
    timers[id] = node;
    return id;
}

// The parameters are taken by value because the routine outlives the call that started it.
Engine::Routine Timer::IntervalRoutine(int id, uint64_t serial, Action action, float interval,
                                       int times) {
    const bool eachFrame = interval < 0.001f;
    Engine::WaitFrame frame;
    auto seconds = Engine::WaitSeconds(interval);
    for (;;) {
        if (eachFrame)
            co_await frame;
        else
            co_await seconds;
        action();
        if (times != 0) {
            // With times 3 the count goes 3, 2, 1 and the routine ends after the third call. A
            // negative count ends after the first.
            if (times-- <= 1) {
                // The action may have cleared everything and scheduled a new timer that got
                // this id: only our own entry goes.
                auto it = m_routines.find(id);
                if (it != m_routines.end() && it->second.serial == serial) m_routines.erase(it);
                action = nullptr;
                co_return;
            }
        }
    }
}

void Timer::Unschedule(int id) {
    if (auto it = m_routines.find(id); it != m_routines.end()) {
        auto routine = it->second.routine;
        m_routines.erase(it);
        StopRoutine(routine.Raw());
    }
    // Frame timers are only marked; RunPass removes them. A timer stopped by an earlier action of
    // the same pass is therefore not called.
    if (auto it = m_eachFrameTimers.find(id); it != m_eachFrameTimers.end())
        it->second->isDead = true;
    if (auto it = m_nextFrameTimers.find(id); it != m_nextFrameTimers.end())
        it->second->isDead = true;
}

void Timer::UnscheduleAll() {
    // The map is moved out first, so stopping a routine cannot disturb the loop through
    // m_routines.
    auto routines = std::move(m_routines);
    m_routines.clear();
    for (auto& [id, r] : routines) StopRoutine(r.routine.Raw());
    for (auto* timers : {&m_eachFrameTimers, &m_nextFrameTimers}) {
        for (auto& [id, node] : *timers) {
            node->callback = nullptr;
            node->id = -1;
            node->isDead = false;
        }
        timers->clear();
    }
    m_nodeHelpList.clear();
    m_id = 0;
    // Tells a RunPass further up the stack that its snapshot is gone.
    ++m_cleared;
}

int Timer::PoolSize() const {
    return int(m_timerNodePool.size());
}

void Timer::Update() {
    // If an action clears everything, the second pass is left out, so next-frame timers scheduled
    // after the clearing wait for the next Update.
    if (RunPass(m_eachFrameTimers, false)) RunPass(m_nextFrameTimers, true);
}

bool Timer::RunPass(std::map<int, Engine::Ref<TimerNode>>& timers, bool once) {
    if (timers.empty()) return true;
    // A pass that an error left behind may have left its snapshot filled.
    m_nodeHelpList.clear();
    // Actions may add timers to the map, so the pass walks a snapshot, in id order; timers added
    // meanwhile to the same map wait for the next pass.
    for (auto& [id, node] : timers) m_nodeHelpList.push_back(node);
    const uint64_t cleared = m_cleared;
    for (size_t i = 0; i < m_nodeHelpList.size(); ++i) {
        Engine::Ref<TimerNode> node = m_nodeHelpList[i];
        if (!node->isDead) {
            // Marked first, so that a next-pass action that raises is not run again.
            if (once) node->isDead = true;
            // Called through a copy, because UnscheduleAll inside the action empties
            // node->callback while it is still running.
            Action action = node->callback;
            action();
            if (m_cleared != cleared) return false;
        }
        if (node->isDead) {
            auto it = timers.find(node->id);
            if (it != timers.end() && it->second == node) timers.erase(it);
            Recycle(node.Raw());
        }
    }
    m_nodeHelpList.clear();
    return true;
}

// Clearing the callback lets go of what it captured, even when the pool is full and the node is
// not kept.
void Timer::Recycle(TimerNode* node) {
    node->callback = nullptr;
    node->id = -1;
    node->isDead = false;
    if (int(m_timerNodePool.size()) < MAX_TIMER_NODE_POOL_SIZE &&
        (m_timerNodePool.empty() || m_timerNodePool.back().Raw() != node))
        m_timerNodePool.emplace_back(node);
}

}  // namespace QVGame
