#pragma once
// A shape that spring-chain particles are kept out of (or inside). The base moves nothing.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class BoneChainColliderBase : public Engine::Component {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };
    enum class Bound { Outside = 0, Inside = 1 };

    Direction m_Direction = Direction::Y;
    Engine::Vector3 m_Center;
    Bound m_Bound = Bound::Outside;

    virtual void Collide(Engine::Vector3& particlePosition, float particleRadius);

protected:
    // The node's axis named by m_Direction, in world space.
    Engine::Vector3 Axis() const;
};

}  // namespace QVGame
