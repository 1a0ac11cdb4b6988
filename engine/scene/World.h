#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/Annotate.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace Engine {

// The live scene and its frame: input, physics steps, updates, routines, animators, late
// updates, rendering, end-of-frame routines, deferred destruction. An error in one callback is
// logged and ends only that callback. A frame with no changes allocates nothing.
class QV_HIDDEN World {
public:
    enum class Hook { Input, Physics, Animate, Render, EndOfFrame };
    enum Phase { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2 };

    static World& Get();

    void Frame(float realDelta);
    // Later layers take part in the frame through hooks, run in order of `order`.
    int AddHook(Hook hook, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);
    // Components of this class run before (negative) or after (positive) the others.
    void SetExecutionOrder(const std::type_info& type, int order);
    int ExecutionOrder(const Component* c) const;

    // Destroys every live node now, as at shutdown or between tests.
    void Clear();
    const std::vector<Ref<Node>>& roots() const { return roots_; }
    // The components that match, on live nodes that are active in the hierarchy (or on every
    // live node with includeInactive), depth first from the roots in their order.
    std::vector<Ref<Component>> FindComponents(const std::function<bool(Component*)>& match,
                                               bool includeInactive) const;
    template <class T>
    std::vector<Ref<T>> FindComponentsOf(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        for (auto& c : FindComponents([](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                                      includeInactive))
            out.emplace_back(static_cast<T*>(c.Raw()));
        return out;
    }

    // Bookkeeping for the scene classes.
    void AddRoot(Node* n);
    void RemoveRoot(Node* n);
    void DeferDestroy(Object* o);
    void DestroyAfter(Object* o, float delay);
    void Enter(Component* c, Phase p);
    void Leave(Component* c, Phase p);
    void QueueStart(Component* c);
    Ref<Coroutine> Start(Ref<Coroutine> r, Component* owner);
    void StopRoutines(Component* owner);
    int Invoke(Component* owner, std::function<void()> fn, float delay, float rate, bool repeat);
    void CancelInvoke(Component* owner, int id);
    void CancelInvokes(Component* owner);

private:
    struct PhaseList {
        std::vector<Ref<Component>> items;
        std::vector<Ref<Component>> pending;
    };
    struct Invocation {
        int id;
        Component* owner;
        std::function<void()> fn;
        double next;
        float rate;
        bool repeat;
    };
    struct HookEntry {
        int id, order;
        Hook hook;
        std::function<void()> fn;
    };
    void RunPhase(Phase p);
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunHooks(Hook h);
    void RunDestroys();
    void Merge(PhaseList& l, Phase p);

    std::vector<Ref<Node>> roots_;
    PhaseList phases_[3];
    std::vector<Ref<Component>> starts_, startsRunning_;
    std::vector<Ref<Coroutine>> routines_;
    std::vector<Invocation> invokes_;
    std::vector<HookEntry> hooks_;
    std::vector<Ref<Object>> destroys_, destroysRunning_;
    std::vector<std::pair<double, Ref<Object>>> delayed_;
    std::unordered_map<std::type_index, int> order_;
    double fixedAccumulator_ = 0;
    int nextHook_ = 1, nextInvoke_ = 1;
};

}  // namespace Engine
