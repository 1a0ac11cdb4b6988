/*
 * Builds a button from an image and a text laid over it, keeps both at the button's size and
 * refreshes their look at each draw.
 */
#include "ui/Button.h"

namespace UI {

Button::Button() : background_(new Image()), title_(new Text()) {
    opaque_ = true;
    // Neither child takes touches, so that a touch lands on the button itself.
    background_->touchable(false);
    background_->texture(UiTexture::Empty());
    background_->color({0.25f, 0.45f, 0.8f, 1});
    title_->touchable(false);
    title_->align(1);
    title_->autoSize(false);
    AddChild(background_.Raw());
    AddChild(title_.Raw());
}

Button::~Button() = default;

std::string Button::title() const {
    return title_->text();
}
void Button::title(const std::string& value) {
    title_->text(value);
}
Image* Button::background() const {
    return background_.Raw();
}
Text* Button::titleText() const {
    return title_.Raw();
}
bool Button::down() const {
    return down_;
}

void Button::SetSize(float width, float height) {
    // The width and height setters come through here too, so the children follow them.
    Panel::SetSize(width, height);
    background_->SetSize(width, height);
    title_->SetSize(width, height);
}

void Button::DrawSelf(Context&) {
    // Centred vertically by the text's own height.
    const float h = title_->textHeight();
    // A text 20 high in a button of 40 starts at 10; one taller than the button starts at 0.
    title_->y(std::max(0.f, (height_ - h) / 2));
    title_->height(h);
    // Written at each draw, so an alpha set on the background from outside does not last.
    background_->alpha(down_ ? 0.7f : 1.f);
}

}  // namespace UI
