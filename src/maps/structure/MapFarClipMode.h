#pragma once
// Marks a map part for Lua with a mode name; no behaviour of its own.
#include <string>

#include "scene/Component.h"

namespace QVGame {

class MapFarClipMode : public Engine::Component {
public:
    std::string modeName;
};

}  // namespace QVGame
