#pragma once
// A sphere around its node that spring-bone tips are kept out of.
#include "scene/Component.h"

namespace QVGame {

class SpringCollider : public Engine::Component {
public:
    float radius = 0.5f;
};

}  // namespace QVGame
