#pragma once
// The base of ambient behaviours that run without Lua.
#include "scene/Component.h"

namespace QVGame {

class BaseAI : public Engine::Component {};

}  // namespace QVGame
