#pragma once
#include "base/Maths.h"
#include "scene/Component.h"

namespace qv {
struct BodyLink;
}

namespace Engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Moves its node in the 2D world: the colliders of the same node are its shapes. Its pose is
// written back to the node's x, y and rotation about z after each step; a node moved by a
// script teleports the body. Settings made while it is disabled apply when it is enabled.
// Non-finite values are refused; the mass is at least 0.0001.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    QV_PROPERTY RigidbodyType2D bodyType() const;
    QV_PROPERTY void bodyType(RigidbodyType2D value);
    QV_PROPERTY Vector2 velocity() const;
    QV_PROPERTY void velocity(const Vector2& value);
    // Degrees per second, counter-clockwise.
    QV_PROPERTY float angularVelocity() const;
    QV_PROPERTY void angularVelocity(float value);
    QV_PROPERTY float gravityScale() const;
    QV_PROPERTY void gravityScale(float value);
    // The whole body's mass, whatever the size of its shapes (1 by default).
    QV_PROPERTY float mass() const;
    QV_PROPERTY void mass(float value);
    // Linear damping.
    QV_PROPERTY float drag() const;
    QV_PROPERTY void drag(float value);
    // A body that is not simulated neither moves nor touches anything.
    QV_PROPERTY bool simulated() const;
    QV_PROPERTY void simulated(bool value);
    // A force at the centre of mass for the next step.
    void AddForce(const Vector2& force);

    QV_HIDDEN qv::BodyLink* link() const { return link_; }
    QV_HIDDEN void ApplyMass();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReattachColliders();
    qv::BodyLink* link_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0, gravityScale_ = 1, mass_ = 1, drag_ = 0;
    bool simulated_ = true;
};

}  // namespace Engine
