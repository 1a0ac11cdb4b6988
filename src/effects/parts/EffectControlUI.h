#pragma once
// Settings for an effect shown inside the UI; data only.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class EffectControlUI : public Engine::Component {
public:
    Engine::Vector2 size{1, 1};
    float alpha = 1;
};

}  // namespace QVGame
