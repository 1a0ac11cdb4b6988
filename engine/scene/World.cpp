/*
 * Runs the frame loop and keeps what it works through: root nodes, component lists per phase,
 * hooks, routines, timed calls and pending destroys. Frame calls the steps in a fixed order, and
 * later steps rely on earlier ones, such as starts before updates. Script code can change these
 * lists while they are walked, so leaving a phase or cancelling a hook or timed call just marks
 * the entry, and a later sweep erases it. Exceptions from hooks, starts, phases and timed calls
 * are logged, and the pass goes on.
 */
#include "scene/World.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "scene/Tween.h"

namespace Engine {

World& World::Get() {
    static World* w = new World;  // lives to the end: components may still be released late
    return *w;
}

void World::AddRoot(Node* n) {
    for (auto& r : roots_)
        if (r.Raw() == n) return;
    roots_.emplace_back(n);
}

void World::RemoveRoot(Node* n) {
    std::erase_if(roots_, [n](const Ref<Node>& r) { return r.Raw() == n; });
}

int World::AddHook(Hook hook, std::function<void()> fn, int order) {
    int id = nextHook_++;
    HookEntry e{id, order, hook, std::move(fn)};
    // An entry goes after those of equal order, so such hooks run as they were added. Hooks of
    // different kinds share this one list.
    auto at =
        std::upper_bound(hooks_.begin(), hooks_.end(), e,
                         [](const HookEntry& a, const HookEntry& b) { return a.order < b.order; });
    hooks_.insert(at, std::move(e));
    return id;
}

void World::RemoveHook(int id) {
    // Emptied, not erased, so that the indexes of a running pass stay right; RunHooks erases it
    // afterwards.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(Hook hook) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].hook != hook || !hooks_[i].fn) continue;
        try {
            auto fn = hooks_[i].fn;  // the hook may remove itself
            fn();
        } catch (const std::exception& e) {
            qv::LogError(std::string("frame hook failed: ") + e.what());
        }
    }
    std::erase_if(hooks_, [](const HookEntry& h) { return !h.fn; });
}

namespace {
void CollectComponents(Node* n, const std::function<bool(Component*)>& match, bool inactive,
                       std::vector<Ref<Component>>& out) {
    // A node that is being destroyed, or is inactive when those are not wanted, cuts off its whole
    // subtree.
    if (!n || !n->IsAlive() || n->IsDestroying()) return;
    if (!inactive && !n->activeInHierarchy()) return;
    for (auto& c : n->components())
        if (c.Get() && !c->IsDestroying() && match(c.Raw())) out.push_back(c);
    for (auto& k : n->transform()->children()) CollectComponents(k->node(), match, inactive, out);
}
}  // namespace

std::vector<Ref<Component>> World::FindComponents(const std::function<bool(Component*)>& match,
                                                  bool includeInactive) const {
    std::vector<Ref<Component>> out;
    auto roots = roots_;
    for (auto& r : roots) CollectComponents(r.Raw(), match, includeInactive, out);
    return out;
}

void World::SetExecutionOrder(const std::type_info& type, int order) {
    // Merge does not re-sort components it has already listed, so set a type's order before its
    // components enter a phase.
    order_[type] = order;
}

int World::ExecutionOrder(const Component* c) const {
    if (order_.empty()) return 0;
    // Looked up by the object's exact type: a class derived from an ordered one has order 0 unless
    // it is set too.
    auto it = order_.find(std::type_index(typeid(*c)));
    return it == order_.end() ? 0 : it->second;
}

void World::Enter(Component* c, Phase p) {
    // listed_ covers both the list and the pending entries. A component that left and came back
    // before the next merge just gets this flag back, with its old place and no second entry.
    c->wanted_[p] = true;
    if (c->listed_[p]) return;
    c->listed_[p] = true;
    // Taken into the phase's list when the phase next runs (after the pass, when it is
    // running now): many components made at once are merged in one step.
    phases_[p].pending.emplace_back(c);
}

void World::Leave(Component* c, Phase p) {
    c->wanted_[p] = false;
}

void World::Merge(PhaseList& l, Phase p) {
    std::erase_if(l.items, [p](const Ref<Component>& c) {
        if (c->wanted_[p]) return false;
        c->listed_[p] = false;
        return true;
    });
    // The newcomers in their order of arrival go after the listed ones of the same execution
    // order: a stable sort of the newcomers and a stable merge.
    const size_t listed = l.items.size();
    for (auto& c : l.pending) {
        if (!c->wanted_[p]) {
            c->listed_[p] = false;
            continue;
        }
        l.items.push_back(c);
    }
    l.pending.clear();
    if (l.items.size() == listed) return;
    auto byOrder = [this](const Ref<Component>& a, const Ref<Component>& b) {
        return ExecutionOrder(a.Raw()) < ExecutionOrder(b.Raw());
    };
    // For example, listed orders 0, 0, 10 and newcomers 5, 0 become 0, 0, 0, 5, 10, with the
    // newcomer of order 0 third.
    std::stable_sort(l.items.begin() + long(listed), l.items.end(), byOrder);
    std::inplace_merge(l.items.begin(), l.items.begin() + long(listed), l.items.end(), byOrder);
}

void World::QueueStart(Component* c) {
    starts_.emplace_back(c);
}

void World::RunStarts() {
    // A component queued by a Start goes into the other list and waits for the next call.
    std::swap(starts_, startsRunning_);
    for (auto& c : startsRunning_) {
        if (c->started_ || !c->live_ || c->IsDestroying()) continue;
        // Set first, so a Start that throws isn't tried again and the component still gets its
        // updates.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            qv::LogError("Start of " + c->name() + ": " + e.what());
        }
    }
    startsRunning_.clear();
}

void World::RunPhase(Phase p) {
    auto& l = phases_[p];
    if (!l.pending.empty()) Merge(l, p);
    // Newcomers wait in pending and leavers are just flagged, so the list keeps its size and order
    // during the pass.
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l.items[i].Raw();
        if (!c->wanted_[p] || !c->started_) continue;
        try {
            switch (p) {
                case kFixedUpdate:
                    c->FixedUpdate();
                    break;
                case kUpdate:
                    c->Update();
                    break;
                case kLateUpdate:
                    c->LateUpdate();
                    break;
            }
        } catch (const std::exception& e) {
            qv::LogError(c->name() + ": " + e.what());
        }
    }
    bool dirty = !l.pending.empty();
    if (!dirty)
        for (auto& c : l.items)
            if (!c->wanted_[p]) {
                dirty = true;
                break;
            }
    if (dirty) Merge(l, p);
}

Ref<Coroutine> World::Start(Ref<Coroutine> r, Component* owner) {
    r->owner_ = owner;
    if (r->Step()) routines_.push_back(r);
    return r;
}

void World::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner_ == owner) r->Stop();
}

void World::RunRoutines(bool endOfFrame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // Held by a reference of its own, since a step may start another routine and reallocate
        // the list. Routines added now lie beyond n and wait for the next call.
        Ref<Coroutine> r = routines_[i];
        if (r->Ready(endOfFrame)) r->Step();
    }
    std::erase_if(routines_, [](const Ref<Coroutine>& r) { return r->isDone(); });
}

int World::Invoke(Component* owner, std::function<void()> fn, float delay, float rate,
                  bool repeat) {
    int id = nextInvoke_++;
    invokes_.push_back(
        {id, owner, std::move(fn), Time::time() + std::max(0.f, delay), rate, repeat});
    return id;
}

void World::CancelInvoke(Component* owner, int id) {
    for (auto& i : invokes_)
        if (i.owner == owner && i.id == id) i.fn = nullptr;
}

void World::CancelInvokes(Component* owner) {
    for (auto& i : invokes_)
        if (i.owner == owner) i.fn = nullptr;
}

void World::RunInvokes() {
    const double now = Time::time();
    // The size is read anew, so a call added without delay during the pass runs in the same pass.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].fn || invokes_[i].next > now) continue;
        auto fn = invokes_[i].fn;
        // Counted from the due time, not from now, so the rhythm doesn't drift: due at 1.0 with
        // rate 0.5 and run at 1.2, it is next due at 1.5. A repeat without a positive rate runs
        // once.
        if (invokes_[i].repeat && invokes_[i].rate > 0)
            invokes_[i].next += invokes_[i].rate;
        else
            invokes_[i].fn = nullptr;
        try {
            fn();
        } catch (const std::exception& e) {
            qv::LogError(std::string("invoke failed: ") + e.what());
        }
    }
    std::erase_if(invokes_, [](const Invocation& i) { return !i.fn; });
}

void World::DeferDestroy(Object* o) {
    destroys_.emplace_back(o);
}

void World::DestroyAfter(Object* o, float delay) {
    delayed_.emplace_back(Time::time() + delay, o);
}

void World::RunDestroys() {
    if (!delayed_.empty()) {
        const double now = Time::time();
        for (auto& [at, o] : delayed_)
            if (at <= now && o.Raw()->IsAlive()) Object::Destroy(o.Raw());
        std::erase_if(delayed_, [now](auto& d) { return d.first <= now; });
    }
    // Destroying may destroy more; those go in the same pass.
    while (!destroys_.empty()) {
        std::swap(destroys_, destroysRunning_);
        for (auto& o : destroysRunning_) {
            // An object may be queued twice or ended by one before it.
            if (!o.Raw()->IsAlive()) continue;
            o->OnDestroy();
            o->FinishDestroy();
        }
        destroysRunning_.clear();
    }
}

void World::Frame(float realDelta) {
    Time::BeginFrame(realDelta);
    RunHooks(Hook::Input);
    fixedAccumulator_ += Time::deltaTime();
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and leaves about 0.01 for the next
    // frame.
    for (int steps = 0; fixedAccumulator_ >= Time::fixedDeltaTime() && steps < 8; ++steps) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        RunPhase(kFixedUpdate);
        RunHooks(Hook::Physics);
    }
    // A backlog left after 8 steps is dropped, or slow frames would pile it up: a delta of 0.5
    // uses 0.16 and loses the other 0.34.
    if (fixedAccumulator_ > Time::fixedDeltaTime()) fixedAccumulator_ = 0;
    // Comes before the updates because RunPhase skips what hasn't started. The fixed steps have
    // already run, so a component started here gets its first one in a later frame.
    RunStarts();
    RunPhase(kUpdate);
    RunInvokes();
    RunRoutines(false);
    RunHooks(Hook::Animate);
    RunPhase(kLateUpdate);
    RunHooks(Hook::Render);
    RunRoutines(true);
    RunHooks(Hook::EndOfFrame);
    RunDestroys();
}

void World::Clear() {
    // Tweens end without their completion callbacks. Frame hooks stay registered, which the tween
    // hook relies on, as it is added just once per process.
    Tween::KillAll(false);
    auto roots = roots_;
    for (auto& r : roots)
        if (r.Raw()->IsAlive()) Object::DestroyImmediate(r.Raw());
    RunDestroys();
    roots_.clear();
    invokes_.clear();
    for (auto& r : routines_) r->Stop();
    routines_.clear();
}

}  // namespace Engine
