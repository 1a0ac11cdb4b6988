#pragma once
#include "physics/Collider2D.h"

namespace Engine {

// A rectangle centred on the offset, turned with the node. The size is the full width and height
// before scaling, (1, 1) by default.
class BoxCollider2D : public Collider2D {
public:
    QV_PROPERTY Vector2 size() const;
    QV_PROPERTY void size(const Vector2& value);

protected:
    b2Fixture* MakeFixture(b2Body* body, const Vector2& center, const Vector2& scale) override;

private:
    Vector2 size_{1, 1};
};

}  // namespace Engine
