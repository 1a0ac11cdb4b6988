#pragma once
#include "physics/Collider2D.h"

namespace Engine {

// A disc centred on the offset; its radius (0.5 by default) grows with the larger of the node's
// x and y scale.
class CircleCollider2D : public Collider2D {
public:
    QV_PROPERTY float radius() const;
    QV_PROPERTY void radius(float value);

protected:
    b2Fixture* MakeFixture(b2Body* body, const Vector2& center, const Vector2& scale) override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
