/*
 * Takes a component through its life on a node: attached, awake, enabled, disabled and destroyed.
 * Activate and Deactivate do the transitions and keep live_ in step with the world's phase lists,
 * while the enabled setter calls them only when the node is active. User callbacks run inside
 * these transitions and may disable or destroy the component, so flags change before each callback
 * and state is tested again after Awake. Routines and timed calls are handed to the World with
 * this component as owner.
 */
#include "scene/Component.h"

#include "base/Log.h"
#include "base/TypeName.h"
#include "scene/Node.h"
#include "scene/Transform.h"
#include "scene/World.h"

// g++ turns a bound virtual into the function it resolves to; comparing that with the base's
// tells which phases a class overrides, so that a component costs nothing in the others.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif

namespace Engine {
namespace {

using Hook = void (Component::*)();

#if defined(__clang__)
// clang cannot resolve a bound virtual (it builds only the fuzzers): every phase is visited,
// which costs time but changes no result.
bool Overrides(Component*, Hook) {
    return true;
}
#else
using Fn = void (*)(Component*);

// A plain Component whose virtuals resolve to the base versions, kept for the whole process as the
// yardstick for Overrides.
Component& Probe() {
    static Component* probe = new Component;
    return *probe;
}

bool Overrides(Component* c, Hook h) {
    return Fn(c->*h) != Fn(Probe().*h);
}
#endif

// A class that overrides only Update gets the single bit 1 << World::kUpdate. At most three bits
// are ever set, so 0xff stays free to mean "not computed yet".
uint8_t PhasesOf(Component* c) {
    uint8_t m = 0;
    if (Overrides(c, &Component::FixedUpdate)) m |= 1 << World::kFixedUpdate;
    if (Overrides(c, &Component::Update)) m |= 1 << World::kUpdate;
    if (Overrides(c, &Component::LateUpdate)) m |= 1 << World::kLateUpdate;
    return m;
}

// Logs a standard exception instead of passing it on, so a failing callback cannot leave a
// transition half done.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qv::LogError(std::string(what) + " of " + c->name() + ": " + e.what());
    }
}

}  // namespace

Component::Component() = default;
Component::~Component() = default;

Node* Component::node() const {
    return node_;
}
Transform* Component::transform() const {
    return node_ ? node_->transform() : nullptr;
}
bool Component::enabled() const {
    return enabled_;
}
bool Component::isActiveAndEnabled() const {
    return live_;
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive node only the flag changes; Activate reads it when it next runs.
    if (!node_ || !node_->activeInHierarchy() || IsDestroying()) return;
    if (value)
        Activate();
    else
        Deactivate();
}

std::string Component::ToString() const {
    const TypeInfo* t = DynamicType(this, nullptr);
    return (node_ ? node_->name() : name()) + " (" +
           (t ? std::string(t->name) : qv::ShortTypeName(typeid(*this))) + ")";
}

void Component::Attach(Node* node) {
    node_ = node;
    name(node->name());
}

void Component::Activate() {
    // A callback may drop the last other reference; this one keeps the members below valid until
    // the return.
    Ref<Component> keep(this);
    if (!awoken_) {
        // Set first, so a nested Activate cannot run Awake again. Awake runs even for a disabled
        // component.
        awoken_ = true;
        Guarded(this, "Awake", [&] { Awake(); });
        // Awake may have disabled, deactivated or destroyed us.
        if (IsDestroying() || !node_ || !node_->activeInHierarchy()) return;
    }
    // If Awake switched enabled off and on again, the nested Activate has already made us live,
    // and entering the phases twice must be avoided.
    if (!enabled_ || live_ || IsDestroying()) return;
    live_ = true;
    if (phases_ == 0xff) phases_ = PhasesOf(this);
    for (int p = 0; p < 3; ++p)
        if (phases_ & (1 << p)) World::Get().Enter(this, World::Phase(p));
    if (!started_) World::Get().QueueStart(this);
    // Comes last, with live_ set and the phases entered, so an OnEnable that disables the
    // component is undone properly by Deactivate.
    Guarded(this, "OnEnable", [&] { OnEnable(); });
}

void Component::Deactivate() {
    if (!live_) return;
    Ref<Component> keep(this);
    // Cleared before OnDisable, so a nested Deactivate returns at once.
    live_ = false;
    for (int p = 0; p < 3; ++p) World::Get().Leave(this, World::Phase(p));
    Guarded(this, "OnDisable", [&] { OnDisable(); });
}

// The order matters: OnDisable comes before OnDestroyed, and routines and timers go after both, so
// those started by either callback are stopped too. Erasing the node's reference is last, and keep
// holds the object until then. OnDestroyed is skipped for a component that never woke.
void Component::OnDestroy() {
    Ref<Component> keep(this);
    Deactivate();
    if (awoken_) Guarded(this, "OnDestroy", [&] { OnDestroyed(); });
    StopAllRoutines();
    CancelInvokes();
    if (node_) {
        auto& list = node_->components_;
        std::erase_if(list, [this](const Ref<Component>& c) { return c.Raw() == this; });
    }
}

Ref<Coroutine> Component::StartRoutine(Ref<Coroutine> routine) {
    if (!routine) return {};
    return World::Get().Start(std::move(routine), this);
}

namespace {
// Adapts a C++ coroutine handle to the Coroutine interface and owns its frame.
class CppCoroutine final : public Coroutine {
public:
    explicit CppCoroutine(Routine::Handle h) : h_(h) {}
    ~CppCoroutine() override { Discard(); }

protected:
    bool Resume(Wait& next) override {
        h_.resume();
        // A finished routine has no further wait to hand over, so the promise is read only after
        // this test.
        if (h_.done()) return false;
        next = std::move(h_.promise().wait);
        return true;
    }
    void Discard() override {
        if (h_) h_.destroy();
        // Cleared because the destructor calls Discard again, and destroying a frame twice is
        // undefined.
        h_ = {};
    }

private:
    Routine::Handle h_;
};
}  // namespace

Ref<Coroutine> Component::StartRoutine(Routine routine) {
    if (!routine) return {};
    return StartRoutine(Ref<Coroutine>(new CppCoroutine(routine.Release())));
}

void Component::StopRoutine(Coroutine* routine) {
    // A routine owned by another component is left running.
    if (routine && routine->owner() == this) routine->Stop();
}

void Component::StopAllRoutines() {
    World::Get().StopRoutines(this);
}

int Component::Invoke(std::function<void()> action, float delay) {
    return World::Get().Invoke(this, std::move(action), delay, 0, false);
}

int Component::InvokeRepeating(std::function<void()> action, float delay, float rate) {
    return World::Get().Invoke(this, std::move(action), delay, rate, true);
}

void Component::CancelInvoke(int id) {
    World::Get().CancelInvoke(this, id);
}
void Component::CancelInvokes() {
    World::Get().CancelInvokes(this);
}

}  // namespace Engine
