#pragma once
// The grading of a map's baked lightmaps; levels in percent.
#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class LightmapsColorGrading : public Engine::RefCounted {
public:
    bool enable = false;
    float inBlack = 0, outBlack = 0, inWhite = 100, outWhite = 100, gamma = 100;
    Engine::Color colorScale{1, 1, 1, 1};
    Engine::Color colorAdd{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace QVGame
