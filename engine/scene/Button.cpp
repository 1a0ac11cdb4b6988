/*
 * Runs the click listeners unless the button is inactive or not interactable.
 */
#include "scene/Button.h"

namespace Engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace Engine
