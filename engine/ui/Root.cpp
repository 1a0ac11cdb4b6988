/*
 * Fits the UI to the screen: Fit works out scale and size, and SetContentScaleFactor runs it again
 * for a new design size.
 */
#include "ui/Root.h"

#include <algorithm>

namespace UI {

Root::Root() {
    name("Root");
}
Root::~Root() = default;

void Root::SetContentScaleFactor(int designWidth, int designHeight) {
    designWidth_ = std::max(0, designWidth);
    designHeight_ = std::max(0, designHeight);
    const int w = screenWidth_, h = screenHeight_;
    // Forgetting the screen size gets past the early return in Fit.
    screenWidth_ = screenHeight_ = 0;
    if (w > 0 && h > 0) Fit(w, h);
}

float Root::contentScaleFactor() const {
    return scale_;
}
float Root::soundVolume() const {
    return volume_;
}
void Root::soundVolume(float value) {
    volume_ = std::clamp(value, 0.f, 1.f);
}
bool Root::soundEnabled() const {
    return sound_;
}
void Root::soundEnabled(bool value) {
    sound_ = value;
}

void Root::Fit(int screenWidth, int screenHeight) {
    screenWidth = std::max(1, screenWidth);
    screenHeight = std::max(1, screenHeight);
    if (screenWidth == screenWidth_ && screenHeight == screenHeight_) return;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    scale_ = 1;
    // A 1000 by 500 design on a 2000 by 1500 screen gives min(2, 3) = 2 and a size of 1000 by 750.
    if (designWidth_ > 0 && designHeight_ > 0)
        scale_ = std::min(float(screenWidth) / float(designWidth_),
                          float(screenHeight) / float(designHeight_));
    SetSize(float(screenWidth) / scale_, float(screenHeight) / scale_);
    // Raised last, so listeners read the new scale and size.
    onSizeChanged.Invoke();
}

}  // namespace UI
