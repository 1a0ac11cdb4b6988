#pragma once
// Contacts as Box2D reports them, kept until the step is over and then delivered to the
// components of both nodes. Box2D calls in while it is locked, so nothing of a script may run
// there; the queue holds the colliders, which therefore outlive their fixtures.
#include <vector>

#include <box2d/box2d.h>

#include "base/Maths.h"
#include "base/Ref.h"
#include "physics/Collision2D.h"

namespace qv {

class ContactQueue : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Enter and exit in the order they happened, then stay for contacts that go on.
    void Deliver(b2World& world);

private:
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Engine::Ref<Engine::Collider2D> a, b;
        Engine::Vector2 velocityA, velocityB;
        std::vector<Engine::ContactPoint2D> points;  // normals from a to b
    };
    Event Capture(b2Contact* contact, Kind kind, bool withPoints) const;
    void Send(const Event& e) const;
    std::vector<Event> events_, sending_;
    std::vector<b2Contact*> begun_;  // in this step: no stay for them yet
};

}  // namespace qv
