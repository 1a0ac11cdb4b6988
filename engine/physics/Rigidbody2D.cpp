/*
 * Mirrors a rigidbody's settings into a Box2D body that exists between OnEnable and OnDisable,
 * with link_ null outside that span. Setters store the value and pass it on when there is a body;
 * OnEnable replays the stored values into a new one. Velocities change under the solver, so their
 * getters ask the body while it exists and OnDisable saves them. ApplyMass has to follow changes
 * of shapes or type, because Box2D then recomputes the mass from the shapes.
 */
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <numbers>

#include <box2d/box2d.h>

#include "physics/Collider2D.h"
#include "physics/PhysicsWorld2D.h"
#include "scene/Node.h"

namespace Engine {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

RigidbodyType2D Rigidbody2D::bodyType() const {
    return type_;
}

void Rigidbody2D::bodyType(RigidbodyType2D value) {
    // A number outside the enumeration, which a cast can produce, becomes Dynamic.
    if (value != RigidbodyType2D::Kinematic && value != RigidbodyType2D::Static)
        value = RigidbodyType2D::Dynamic;
    type_ = value;
    if (!link_) return;
    link_->body->SetType(ToBox2D(value));
    ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
    if (!link_) return velocity_;
    b2Vec2 v = link_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(const Vector2& value) {
    qv::CheckFinite(value.x, "velocity");
    qv::CheckFinite(value.y, "velocity");
    velocity_ = value;
    if (link_) link_->body->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians and the property in degrees: a stored 90 is about 1.571 in the body.
    return link_ ? link_->body->GetAngularVelocity() / kRadians : angularVelocity_;
}

void Rigidbody2D::angularVelocity(float value) {
    qv::CheckFinite(value, "angularVelocity");
    angularVelocity_ = value;
    if (link_) link_->body->SetAngularVelocity(value * kRadians);
}

float Rigidbody2D::gravityScale() const {
    return gravityScale_;
}

void Rigidbody2D::gravityScale(float value) {
    qv::CheckFinite(value, "gravityScale");
    gravityScale_ = value;
    if (link_) link_->body->SetGravityScale(value);
}

float Rigidbody2D::mass() const {
    return mass_;
}

void Rigidbody2D::mass(float value) {
    qv::CheckFinite(value, "mass");
    mass_ = std::max(value, 0.0001f);
    ApplyMass();
}

float Rigidbody2D::drag() const {
    return drag_;
}

void Rigidbody2D::drag(float value) {
    qv::CheckFinite(value, "drag");
    drag_ = std::max(value, 0.f);
    if (link_) link_->body->SetLinearDamping(drag_);
}

bool Rigidbody2D::simulated() const {
    return simulated_;
}

void Rigidbody2D::simulated(bool value) {
    simulated_ = value;
    if (link_) link_->body->SetEnabled(value);
}

void Rigidbody2D::AddForce(const Vector2& force) {
    qv::CheckFinite(force.x, "force");
    qv::CheckFinite(force.y, "force");
    // Without a body the force is dropped, not kept for later. The true wakes a sleeping body.
    if (link_) link_->body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::ApplyMass() {
    if (!link_) return;
    b2Body* b = link_->body;
    // Starts again from the shapes, so that repeated calls do not scale an inertia that was
    // already scaled.
    b->ResetMassData();
    if (b->GetType() != b2_dynamicBody) return;
    // The shapes give the distribution; the mass is ours. Inertia scales with it.
    b2MassData md;
    b->GetMassData(&md);
    float shapes = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData m;
        f->GetMassData(&m);
        shapes += m.mass;
    }
    // Shapes of mass 4 with inertia 2 and a mass_ of 1 give 2 * (1 / 4) = 0.5. Without shapes the
    // inertia is 0, and torque does not turn the body.
    md.I = shapes > 0 ? md.I * (mass_ / shapes) : 0;
    md.mass = mass_;
    b->SetMassData(&md);
}

void Rigidbody2D::OnEnable() {
    link_ = qv::PhysicsWorld2D::Get().CreateBody(node(), ToBox2D(type_));
    b2Body* b = link_->body;
    b->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
    b->SetAngularVelocity(angularVelocity_ * kRadians);
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(drag_);
    b->SetEnabled(simulated_);
    // The colliders move over from their own static bodies before ApplyMass, which needs their
    // shapes for the inertia.
    ReattachColliders();
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!link_) return;
    // Both getters read the body, so they must run while link_ is still set.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    qv::BodyLink* old = link_;
    // Cleared before the colliders reattach, so they no longer find this body. It is destroyed
    // last, because Box2D frees a body's fixtures with it and the colliders would keep dangling
    // pointers.
    link_ = nullptr;
    ReattachColliders();
    qv::PhysicsWorld2D::Get().DestroyBody(old);
}

void Rigidbody2D::ReattachColliders() {
    // A collider without a fixture is not in the world and is left alone.
    for (auto& c : node()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.Get()); col && col->fixture()) col->Reattach();
}

}  // namespace Engine
