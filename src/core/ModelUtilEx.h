#pragma once
// Model and effect operations for Lua.
#include "scene/Node.h"

namespace QVGame {

class ModelUtilEx {
public:
    // Seeks an effect to time (seconds) and lets it go on at speed. Nothing at time <= 0 with
    // speed 1; none raises an argument error.
    static void CutEffect(Engine::Node* effect, float time, float speed);
};

}  // namespace QVGame
