#pragma once
// A panel that reacts to clicks: a background image, a title and onClick, raised when a touch
// that began on the button ends on it. The background darkens while it is held down.
#include "ui/Image.h"
#include "ui/Panel.h"
#include "ui/Text.h"

namespace UI {

class Button : public Panel {
public:
    Button();
    ~Button() override;
    QV_PROPERTY std::string title() const;
    QV_PROPERTY void title(const std::string& value);
    QV_PROPERTY Image* background() const;
    QV_PROPERTY Text* titleText() const;
    QV_PROPERTY bool down() const;
    QV_HIDDEN void down(bool value) { down_ = value; }
    void SetSize(float width, float height) override;

protected:
    void DrawSelf(Context& context) override;

private:
    Engine::Ref<Image> background_;
    Engine::Ref<Text> title_;
    bool down_ = false;
};

}  // namespace UI
