/*
 * Keeps Box2D bodies and scene nodes in step. Each body carries a BodyLink with the node's pose as
 * last read or written; ReadPoses compares it with the node to notice moves from outside, and
 * WritePoses stores it anew after the solver has moved the node. Step runs both around the solver
 * and then delivers the contacts, with busy_ keeping a second step from starting meanwhile.
 */
#include "physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "base/Log.h"
#include "physics/Collider2D.h"
#include "scene/Node.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace qv {
namespace {

constexpr float kDegrees = 57.29577951308232f;

// The node's x, y and its turn about z: the angle of its turned x axis in the xy plane.
void PoseOf(Engine::Transform* t, b2Vec2& position, float& angle) {
    Engine::Vector3 p = t->position();
    Engine::Vector3 x = t->rotation() * Engine::Vector3(1, 0, 0);
    position.Set(p.x, p.y);
    // An x axis pointing straight along z leaves no direction in the plane, so the angle is taken
    // as 0.
    angle = (x.x == 0 && x.y == 0) ? 0 : std::atan2(x.y, x.x);
}

}  // namespace

void CheckFinite(float v, const char* what) {
    if (!std::isfinite(v)) throw Engine::ArgumentError(std::string(what) + " must be finite");
}

// The sign is dropped, so a mirrored size of -2 becomes 2, and 0 becomes the slop.
float Extent(float v) {
    return std::max(std::fabs(v), b2_linearSlop);
}

b2Fixture* AddFixture(b2Body* body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // With density 1 a shape's mass equals its area. Rigidbody2D::ApplyMass relies on a positive
    // mass here to scale the inertia.
    def.density = 1;
    def.friction = 0.4f;
    return body->CreateFixture(&def);
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static PhysicsWorld2D* w = new PhysicsWorld2D;  // bodies may be released at any time
    return *w;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(&contacts_);
    Engine::World::Get().AddHook(Engine::World::Hook::Physics, [this] {
        if (autoSimulation) Step(Engine::Time::fixedDeltaTime());
    });
}

BodyLink* PhysicsWorld2D::CreateBody(Engine::Node* node, b2BodyType type) {
    auto* link = new BodyLink;
    link->node = node;
    // Starting the link from the node's present pose keeps the next ReadPoses from taking it for a
    // move.
    PoseOf(node->transform(), link->position, link->angle);
    b2BodyDef def;
    def.type = type;
    def.position = link->position;
    def.angle = link->angle;
    // ReadPoses and WritePoses cast this back without a check, so a body in this world needs a
    // link that lives as long as it does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(link);
    link->body = world_.CreateBody(&def);
    return link;
}

void PhysicsWorld2D::DestroyBody(BodyLink* link) {
    if (!link) return;
    world_.DestroyBody(link->body);
    delete link;
}

void PhysicsWorld2D::AddCollider(Engine::Collider2D* c) {
    colliders_.push_back(c);
}

void PhysicsWorld2D::RemoveCollider(Engine::Collider2D* c) {
    std::erase(colliders_, c);
}

void PhysicsWorld2D::ReadPoses() {
    rescaled_.clear();
    for (auto* c : colliders_)
        if (!(c->transform()->lossyScale() == c->scale_)) rescaled_.push_back(c);
    // Rebuilt in a second pass, so that the walk over colliders_ stays valid even if Reattach
    // changes that list.
    for (auto* c : rescaled_) c->Reattach();
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        auto* link = reinterpret_cast<BodyLink*>(b->GetUserData().pointer);
        b2Vec2 p;
        float a;
        PoseOf(link->node->transform(), p, a);
        // Exact comparison works because both sides come from PoseOf: an untouched transform gives
        // the same floats again.
        if (p == link->position && a == link->angle) continue;
        link->position = p;
        link->angle = a;
        b->SetTransform(p, a);
        // SetTransform does not wake a body, and one left asleep would stay hanging where it was
        // put.
        b->SetAwake(true);
    }
}

void PhysicsWorld2D::WritePoses() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        auto* link = reinterpret_cast<BodyLink*>(b->GetUserData().pointer);
        Engine::Transform* t = link->node->transform();
        Engine::Vector3 p = t->position();
        Engine::Vector3 e = t->rotation().EulerAngles();
        // The plane owns x, y and the turn about z; the node's z and its other two Euler angles
        // are carried over.
        t->position(Engine::Vector3(b->GetPosition().x, b->GetPosition().y, p.z));
        t->rotation(Engine::Quaternion::Euler(e.x, e.y, b->GetAngle() * kDegrees));
        // What the node reads back, so that only a script's move counts as a teleport.
        PoseOf(t, link->position, link->angle);
    }
}

bool PhysicsWorld2D::Step(float dt) {
    if (busy_ || !(dt > 0) || !std::isfinite(dt)) return false;
    busy_ = true;
    try {
        ReadPoses();
        world_.Step(dt, 8, 3);
        WritePoses();
        // Runs after the solver has unlocked the world, so callbacks may destroy bodies, yet
        // before busy_ is cleared, so a Step from a callback returns false.
        contacts_.Deliver(world_);
    } catch (...) {
        // Without this reset, one exception would make later steps be refused for good.
        busy_ = false;
        throw;
    }
    busy_ = false;
    return true;
}

}  // namespace qv
