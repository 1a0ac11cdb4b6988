#pragma once
// A map's distance fog (world units from the camera) and height fog (world heights); rates in
// percent.
#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class Fog : public Engine::RefCounted {
public:
    bool enable = false;
    float distanceStart = 0, distanceEnd = 50;
    float distanceFogRate = 50;
    bool enableHeightFog = false;
    float heightStart = 20, heightEnd = 0;
    float heightFogRate = 100;
    Engine::Color color{0.6f, 0.6f, 0.6f, 0.5f};
};

}  // namespace QVGame
