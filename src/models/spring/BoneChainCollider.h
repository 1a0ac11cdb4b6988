#pragma once
// A sphere, or a capsule along m_Direction when the height exceeds twice the radius; the
// radius scales with the node's world scale on x.
#include "models/spring/BoneChainColliderBase.h"

namespace QVGame {

class BoneChainCollider : public BoneChainColliderBase {
public:
    float m_Radius = 0.5f;
    float m_Height = 0;

    void Collide(Engine::Vector3& particlePosition, float particleRadius) override;
};

}  // namespace QVGame
