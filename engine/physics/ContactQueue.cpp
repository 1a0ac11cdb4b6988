/*
 * Turns Box2D's contact reports into script callbacks in two phases. BeginContact and EndContact
 * copy what they need out of the b2Contact into events_, because that object may be gone by
 * delivery. Deliver then adds a Stay for contacts that still touch, and Send calls the components
 * on each side. Events raised by those callbacks collect in events_ and wait for the next Deliver.
 */
#include "physics/ContactQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Log.h"
#include "scene/Node.h"

namespace qv {
namespace {

using Engine::Collider2D;
using Engine::Collision2D;
using Engine::Component;
using Engine::Vector2;

// The fixture's user data holds the collider's address as an integer.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vector2 VelocityOf(b2Fixture* f) {
    b2Vec2 v = f->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

// Each live component of the collider's node, from a snapshot: a callback may add, remove or
// destroy components. An error ends only that callback.
template <class F>
void ForEachComponent(Collider2D* self, const char* what, F&& call) {
    Engine::Node* node = self->node();
    if (!node || !node->IsAlive() || node->IsDestroying()) return;
    auto list = node->components();
    for (auto& c : list) {
        // Tested again for each entry, since an earlier callback may have destroyed this component
        // or the whole node.
        if (!c.Get() || c->IsDestroying() || node->IsDestroying()) continue;
        try {
            call(c.Get());
        } catch (const std::exception& e) {
            LogError(std::string(what) + " of " + c->name() + ": " + e.what());
        }
    }
}

}  // namespace

// Velocities are read here and not at delivery: for a contact that begins in a step, Box2D reports
// it before the solver changes them, so they are the speeds of approach.
ContactQueue::Event ContactQueue::Capture(b2Contact* contact, Kind kind, bool withPoints) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e{kind,
            fa->IsSensor() || fb->IsSensor(),
            ColliderOf(fa),
            ColliderOf(fb),
            VelocityOf(fa),
            VelocityOf(fb),
            {}};
    int n = contact->GetManifold()->pointCount;
    if (withPoints && !e.trigger && n > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        for (int i = 0; i < n && i < b2_maxManifoldPoints; ++i)
            e.points.push_back({{wm.points[i].x, wm.points[i].y}, {wm.normal.x, wm.normal.y}});
    }
    return e;
}

void ContactQueue::BeginContact(b2Contact* contact) {
    events_.push_back(Capture(contact, Kind::Enter, true));
    begun_.push_back(contact);
}

void ContactQueue::EndContact(b2Contact* contact) {
    events_.push_back(Capture(contact, Kind::Exit, false));
}

void ContactQueue::Deliver(b2World& world) {
    // Callbacks may end contacts (and so queue more) or destroy fixtures: work on copies.
    std::swap(events_, sending_);
    // A contact in begun_ gets its Enter in this delivery and its first Stay in the next one, if
    // it still touches.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching() && std::find(begun_.begin(), begun_.end(), c) == begun_.end())
            sending_.push_back(Capture(c, Kind::Stay, true));
    // The pointers serve just the comparison above and are dropped before callbacks run, which may
    // destroy the contacts.
    begun_.clear();
    for (auto& e : sending_) Send(e);
    sending_.clear();
}

void ContactQueue::Send(const Event& e) const {
    // Each side hears of the other.
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = (side == 0 ? e.a : e.b).Raw();
        Collider2D* other = (side == 0 ? e.b : e.a).Raw();
        if (!self->IsAlive() || self->IsDestroying()) continue;
        if (e.trigger) {
            // A trigger callback gets null when the other collider has been destroyed.
            Collider2D* arg = other->IsAlive() ? other : nullptr;
            ForEachComponent(self, "OnTrigger2D", [&](Component* c) {
                if (e.kind == Kind::Enter)
                    c->OnTriggerEnter2D(arg);
                else if (e.kind == Kind::Stay)
                    c->OnTriggerStay2D(arg);
                else
                    c->OnTriggerExit2D(arg);
            });
            continue;
        }
        Collision2D col;
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        col.otherCollider = self;
        col.otherRigidbody = self->attachedRigidbody();
        const Vector2& mine = side == 0 ? e.velocityA : e.velocityB;
        const Vector2& theirs = side == 0 ? e.velocityB : e.velocityA;
        // If a moves at x = 3 and b at x = -1, a is told -4 and b is told 4.
        col.relativeVelocity = theirs - mine;
        // With a to the left of b the stored normal is (1, 0): a receives (-1, 0) and b receives
        // (1, 0), each pointing toward its receiver.
        for (auto p : e.points) {
            if (side == 0) p.normal = -p.normal;  // Box2D's normal points from a to b
            col.contacts.push_back(p);
        }
        ForEachComponent(self, "OnCollision2D", [&](Component* c) {
            if (e.kind == Kind::Enter)
                c->OnCollisionEnter2D(col);
            else if (e.kind == Kind::Stay)
                c->OnCollisionStay2D(col);
            else
                c->OnCollisionExit2D(col);
        });
    }
}

}  // namespace qv
