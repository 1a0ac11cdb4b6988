/*
 * Checks the button, then extends its click list.
 */
#include "core/ButtonExtensions.h"

#include "base/Error.h"

namespace QVGame {

void ButtonExtensions::SetClickFunc(Engine::Button* button, Engine::Callback<void()> callback) {
    // The null test comes first because IsAlive is called through the pointer.
    if (!button || !button->IsAlive())
        throw Engine::ArgumentError("ButtonExtensions.SetClickFunc: the button is null");
    button->onClick.Add(callback);
}

}  // namespace QVGame
