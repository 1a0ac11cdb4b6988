#pragma once
// A level stored on a node of an effect; data only.
#include "scene/Component.h"

namespace QVGame {

class EffectLevelMono : public Engine::Component {
public:
    int level = 0;
};

}  // namespace QVGame
