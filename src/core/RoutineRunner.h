#pragma once
#include "scene/Component.h"

namespace QVGame {

// A component with no behaviour of its own, on which Lua runs its routines.
class RoutineRunner : public Engine::Component {};

}  // namespace QVGame
