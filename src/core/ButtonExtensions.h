#pragma once
// Helpers on an engine button, its first argument.
#include "base/Callback.h"
#include "scene/Button.h"

namespace QVGame {

class ButtonExtensions {
public:
    // Adds the callback to the button's click listeners; listeners added before stay. A null or
    // destroyed button raises an argument error; a null callback adds nothing.
    static void SetClickFunc(Engine::Button* button, Engine::Callback<void()> callback);
};

}  // namespace QVGame
