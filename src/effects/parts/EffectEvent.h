#pragma once
// Forwards a string signal of the effect (from an animation event, say) to Lua.
#include <string>

#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

class EffectEvent : public Engine::Component {
public:
    Engine::Callback<void(std::string)> callback;

    void Dispatch(const std::string& value);
};

}  // namespace QVGame
