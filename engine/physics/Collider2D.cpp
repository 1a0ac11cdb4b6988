/*
 * Ties a collider's Box2D fixture to its enabled state: Attach builds it through the subclass's
 * MakeFixture and Detach removes it. The fixture goes on the node's Rigidbody2D body if that is
 * linked, otherwise on a static body the collider owns. Shape changes rebuild the fixture through
 * Reattach.
 */
#include "physics/Collider2D.h"

#include <box2d/box2d.h>

#include "base/Error.h"
#include "physics/PhysicsWorld2D.h"
#include "physics/Rigidbody2D.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Vector2 Collider2D::offset() const {
    return offset_;
}

void Collider2D::offset(const Vector2& value) {
    qv::CheckFinite(value.x, "offset");
    qv::CheckFinite(value.y, "offset");
    offset_ = value;
    Changed();
}

bool Collider2D::isTrigger() const {
    return isTrigger_;
}

void Collider2D::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // The flag can change on the live fixture; without one, Attach applies it later.
    if (fixture_) fixture_->SetSensor(value);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return rigidbody_;
}

bool Collider2D::OverlapPoint(const Vector2& point) {
    if (!fixture_) return false;
    qv::PhysicsWorld2D::Get().ReadPoses();
    // fixture_ is tested again, so one dropped during ReadPoses gives false.
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::Changed() {
    // Without a fixture the new value just waits for the next Attach.
    if (fixture_) Reattach();
}

void Collider2D::Reattach() {
    Detach();
    if (isActiveAndEnabled()) Attach();
}

void Collider2D::Attach() {
    auto& world = qv::PhysicsWorld2D::Get();
    Node* n = node();
    auto* rb = n->GetComponent<Rigidbody2D>();
    b2Body* body = nullptr;
    if (rb && rb->link()) {
        rigidbody_ = rb;
        body = rb->link()->body;
    } else {
        ownBody_ = world.CreateBody(n, b2_staticBody);
        body = ownBody_->body;
    }
    // The shape sits in the body's frame, which turns with the node: only scale applies here.
    scale_ = transform()->lossyScale();
    Vector2 scale(std::fabs(scale_.x), std::fabs(scale_.y));
    // The offset keeps the scale's sign while the shape gets its magnitude: offset 1 at scale -2
    // puts the centre at -2 with scale 2.
    Vector2 center(offset_.x * scale_.x, offset_.y * scale_.y);
    fixture_ = MakeFixture(body, center, scale);
    fixture_->SetSensor(isTrigger_);
    fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // The mass is applied once the new fixture is on the body.
    if (rigidbody_) rigidbody_->ApplyMass();
    world.AddCollider(this);
}

void Collider2D::Detach() {
    auto& world = qv::PhysicsWorld2D::Get();
    world.RemoveCollider(this);
    if (fixture_) {
        // Ending contacts are queued by the world and reported after its next step.
        fixture_->GetBody()->DestroyFixture(fixture_);
        fixture_ = nullptr;
    }
    // The fixture goes first: destroying a body also frees its fixtures, which would leave
    // fixture_ dangling.
    if (ownBody_) world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
    // This needs rigidbody_, so the pointer is cleared only afterwards.
    if (rigidbody_ && rigidbody_->link()) rigidbody_->ApplyMass();
    rigidbody_ = nullptr;
}

}  // namespace Engine
