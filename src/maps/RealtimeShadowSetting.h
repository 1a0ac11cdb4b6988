#pragma once
// How a map shapes its real-time shadows.
#include "base/Ref.h"

namespace QVGame {

class RealtimeShadowSetting : public Engine::RefCounted {
public:
    float blurRadius = 0.66f;
    float normalEdge = 25;
    float belowEdge = 30;
    float aboveEdge = 30;
    float aboveRate = 2;
    // 0 to 1.
    float entityShadowAlpha = 0.8f;
};

}  // namespace QVGame
