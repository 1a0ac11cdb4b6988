#pragma once
// A clickable control on a node: a click runs every listener of onClick, in the order added,
// while the button is interactable and active. The UI's touch handling calls Click.
#include "base/Callback.h"
#include "scene/Component.h"

namespace Engine {

class Button : public Component {
public:
    bool interactable = true;
    Multicast<void()> onClick{this};

    // Runs the listeners; false (and nothing run) when the button cannot be clicked now.
    bool Click();
};

}  // namespace Engine
