#pragma once
// The top panel of the UI, filling the screen. With a design resolution set, its size in UI
// units is the screen's divided by the content scale (the smaller of the two axis ratios), so
// a layout made for the design fits any screen. It also holds the switch and volume of UI
// sounds.
#include "ui/Panel.h"

namespace UI {

class Root : public Panel {
public:
    Root();
    ~Root() override;
    void SetContentScaleFactor(int designWidth, int designHeight);
    QV_PROPERTY float contentScaleFactor() const;
    QV_PROPERTY float soundVolume() const;
    QV_PROPERTY void soundVolume(float value);
    QV_PROPERTY bool soundEnabled() const;
    QV_PROPERTY void soundEnabled(bool value);
    Engine::Multicast<void()> onSizeChanged{this};

    // Follows the screen; raises onSizeChanged when the size changed.
    QV_HIDDEN void Fit(int screenWidth, int screenHeight);

private:
    int designWidth_ = 0, designHeight_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    float scale_ = 1, volume_ = 1;
    bool sound_ = true;
};

}  // namespace UI
