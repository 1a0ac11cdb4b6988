#pragma once
// Marks a map part that Lua leaves as it is; no fields, no behaviour.
#include "scene/Component.h"

namespace QVGame {

class MapKeepIntact : public Engine::Component {};

}  // namespace QVGame
