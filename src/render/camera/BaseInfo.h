#pragma once
// One camera preset of the rig: local positions and Euler angles (degrees) of the mover,
// shaker and holder nodes, and the scene camera's lens. All zero when made.
#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class BaseInfo : public Engine::RefCounted {
public:
    Engine::Vector3 moverPosition, moverRotation;
    Engine::Vector3 shakerPosition, shakerRotation;
    Engine::Vector3 holderPosition, holderRotation;
    float fov = 0, near = 0, far = 0;
};

}  // namespace QVGame
