#pragma once
// A UI texture drawn over the element's rectangle, tinted by `color`. With a nine-slice grid
// (the centre rectangle in the texture's upright pixels, y down) the corners keep their size,
// the edges stretch along one axis and the centre along both. A region stored rotated in its
// atlas is drawn upright.
#include "ui/Element.h"
#include "ui/UiTexture.h"

namespace UI {

class Image : public Element {
public:
    Image();
    ~Image() override;
    QV_PROPERTY UiTexture* texture() const;
    // Takes the texture's size when the image has none yet.
    QV_PROPERTY void texture(UiTexture* value);
    QV_PROPERTY Engine::Color color() const;
    QV_PROPERTY void color(const Engine::Color& value);
    QV_PROPERTY Rect scale9Grid() const;
    QV_PROPERTY void scale9Grid(const Rect& value);
    QV_PROPERTY bool hasScale9Grid() const;
    void ClearScale9Grid();

    QV_HIDDEN void Draw(Context& context) override;
    // Draws a texture over a stage rectangle; shared by the elements that show images.
    QV_HIDDEN static void Paint(Context& context, UiTexture* texture, const Rect& rect,
                                const Engine::Color& color, const Rect* grid);

private:
    Engine::Ref<UiTexture> texture_;
    Engine::Color color_{1, 1, 1, 1};
    Rect grid_;
    bool hasGrid_ = false;
};

}  // namespace UI
