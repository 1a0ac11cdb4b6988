/*
 * Supplies the disc for Collider2D, which calls MakeFixture on attaching and again when the radius
 * changes.
 */
#include "physics/CircleCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "physics/PhysicsWorld2D.h"

namespace Engine {

float CircleCollider2D::radius() const {
    return radius_;
}

void CircleCollider2D::radius(float value) {
    qv::CheckFinite(value, "radius");
    radius_ = value;
    Changed();
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body* body, const Vector2& center,
                                         const Vector2& scale) {
    b2CircleShape disc;
    disc.m_p.Set(center.x, center.y);
    // A disc cannot stretch into an ellipse, so one scale is chosen: radius 0.5 at scale (2, 3)
    // gives 1.5.
    disc.m_radius = qv::Extent(radius_ * std::max(scale.x, scale.y));
    return qv::AddFixture(body, disc);
}

}  // namespace Engine
