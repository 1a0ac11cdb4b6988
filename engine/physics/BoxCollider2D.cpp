/*
 * Supplies the rectangle for Collider2D, which calls MakeFixture on attaching and again when the
 * size changes.
 */
#include "physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "physics/PhysicsWorld2D.h"

namespace Engine {

Vector2 BoxCollider2D::size() const {
    return size_;
}

void BoxCollider2D::size(const Vector2& value) {
    qv::CheckFinite(value.x, "size");
    qv::CheckFinite(value.y, "size");
    size_ = value;
    Changed();
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body* body, const Vector2& center, const Vector2& scale) {
    b2PolygonShape box;
    // SetAsBox takes half extents: size 2 at scale 3 gives 3. The angle is 0 because the body
    // carries the rotation.
    box.SetAsBox(qv::Extent(size_.x * scale.x * 0.5f), qv::Extent(size_.y * scale.y * 0.5f),
                 b2Vec2(center.x, center.y), 0);
    return qv::AddFixture(body, box);
}

}  // namespace Engine
