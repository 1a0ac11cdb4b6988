#pragma once
#include <optional>

#include "base/Maths.h"
#include "base/Ref.h"
#include "physics/Collider2D.h"

namespace Engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
};

// The 2D world as a whole. Queries see nodes where they stand now; triggers are hit too. A
// layer mask of -1 takes every layer.
class Physics2D {
public:
    QV_PROPERTY static Vector2 gravity();
    QV_PROPERTY static void gravity(const Vector2& value);
    // Whether the world steps in each fixed step of the frame (true by default).
    QV_PROPERTY static bool autoSimulation();
    QV_PROPERTY static void autoSimulation(bool value);

    // The nearest shape along the ray, or none. A zero or non-finite direction hits nothing;
    // a ray reaches at most 1e6 units. A shape that holds the origin is not hit.
    static std::optional<RaycastHit2D> Raycast(const Vector2& origin, const Vector2& direction,
                                               float distance = 1e6f, int layerMask = -1);
    // A collider that holds the point, or none.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = -1);
    // Steps the world by hand, delivering its contacts; false for a step that is not positive
    // or when called from within a step's contact callbacks.
    static bool Simulate(float step);
};

}  // namespace Engine
