#pragma once
// What a 2D contact tells each of the two nodes. Delivered by value: a record kept by a script
// outlives the step, and its handles then test as none once the colliders are destroyed.
#include <vector>

#include "base/Maths.h"
#include "base/Ref.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

namespace Engine {

struct ContactPoint2D {
    Vector2 point;
    // Points away from the other collider, toward the receiver.
    Vector2 normal;
};

struct Collision2D {
    // The other side of the contact: its collider and its rigidbody (none for a collider that
    // stands on its own).
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    // The receiver's own collider and rigidbody.
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's velocity relative to the receiver's, as the contact began or went on.
    Vector2 relativeVelocity;
    // Empty when the contact ended.
    QV_HIDDEN std::vector<ContactPoint2D> contacts;

    QV_PROPERTY int contactCount() const;
    // Out-of-range indices throw.
    ContactPoint2D GetContact(int index) const;
    // A plain table, made for the caller.
    std::vector<ContactPoint2D> GetContacts() const;
};

}  // namespace Engine
