#pragma once
// A box for ray queries in 3D: centred on `center` in the node's space, `size` its full
// extent there (1, 1, 1 by default), turned and scaled with the node. There is no 3D
// simulation: a box is only ever hit by rays (see Physics).
#include "base/Maths.h"
#include "scene/Component.h"

namespace Engine {

class BoxCollider : public Component {
public:
    QV_PROPERTY Vector3 center() const;
    QV_PROPERTY void center(const Vector3& value);
    QV_PROPERTY Vector3 size() const;
    QV_PROPERTY void size(const Vector3& value);
    QV_PROPERTY bool isTrigger() const;
    QV_PROPERTY void isTrigger(bool value);

    // The distance along the world ray to where it enters the box (0 when it starts inside),
    // or a negative value when it misses within maxDistance. The direction need not be unit.
    QV_HIDDEN float Intersect(const Vector3& origin, const Vector3& direction,
                              float maxDistance) const;

protected:
    void OnCopied(const Component& original) override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
    bool isTrigger_ = false;
};

}  // namespace Engine
