#pragma once
#include "base/Maths.h"
#include "scene/Component.h"

class b2Body;
class b2Fixture;

namespace qv {
struct BodyLink;
class PhysicsWorld2D;
}  // namespace qv

namespace Engine {

class Rigidbody2D;

// A shape of its node in the 2D world. It follows the node's x, y and rotation about z, is
// scaled by the node's lossy scale, and joins the Rigidbody2D of its own node; without one it
// stands still as a static body of its own. Shapes thinner than 0.005 are widened to that, and
// non-finite sizes are refused. It takes part only while enabled on an active node.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    QV_PROPERTY Vector2 offset() const;
    QV_PROPERTY void offset(const Vector2& value);
    // A trigger reports overlaps and pushes nothing.
    QV_PROPERTY bool isTrigger() const;
    QV_PROPERTY void isTrigger(bool value);
    QV_PROPERTY Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape, with the node where it stands now.
    bool OverlapPoint(const Vector2& point);

    QV_HIDDEN b2Fixture* fixture() const { return fixture_; }
    // Puts the shape in again, on the node's rigidbody when it has a live one.
    QV_HIDDEN void Reattach();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Adds the shape to the body, with its centre and the node's scale in the body's frame.
    virtual b2Fixture* MakeFixture(b2Body* body, const Vector2& center, const Vector2& scale) = 0;
    // A property of the shape changed.
    void Changed();

private:
    friend class qv::PhysicsWorld2D;
    void Attach();
    void Detach();
    Vector2 offset_;
    bool isTrigger_ = false;
    b2Fixture* fixture_ = nullptr;
    qv::BodyLink* ownBody_ = nullptr;  // when no rigidbody carries the shape
    Rigidbody2D* rigidbody_ = nullptr;
    Vector3 scale_;  // the lossy scale the shape was built with
};

}  // namespace Engine
