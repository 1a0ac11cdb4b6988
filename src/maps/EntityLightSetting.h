#pragma once
// How a map lights its characters.
#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class EntityLightSetting : public Engine::RefCounted {
public:
    Engine::Color ambient{0.7f, 0.7f, 0.7f, 0.7f};
    Engine::Color lightColor{0.46f, 0.46f, 0.46f, 1};
};

}  // namespace QVGame
