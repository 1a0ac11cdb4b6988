#pragma once
// An infinite plane through m_Center whose normal is the node's axis named by m_Direction.
#include "models/spring/BoneChainColliderBase.h"

namespace QVGame {

class BoneChainPlaneCollider : public BoneChainColliderBase {
public:
    void Collide(Engine::Vector3& particlePosition, float particleRadius) override;
};

}  // namespace QVGame
