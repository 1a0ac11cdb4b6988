#pragma once
// A line or a paragraph of UTF-8 text in a dynamic font, wrapped at the element's width when
// `wordWrap` is on (between any two characters, as Chinese wraps) and aligned left (0), centre
// (1) or right (2). With `autoSize` the element takes the size of its text.
#include <string>

#include "ui/Element.h"

namespace UI {

class Font;

class Text : public Element {
public:
    Text();
    ~Text() override;
    QV_PROPERTY std::string text() const;
    QV_PROPERTY void text(const std::string& value);
    QV_PROPERTY int fontSize() const;
    QV_PROPERTY void fontSize(int value);
    // A registered font's name; "" or an unknown one is the default font.
    QV_PROPERTY std::string font() const;
    QV_PROPERTY void font(const std::string& value);
    QV_PROPERTY Engine::Color color() const;
    QV_PROPERTY void color(const Engine::Color& value);
    QV_PROPERTY int align() const;
    QV_PROPERTY void align(int value);
    QV_PROPERTY bool wordWrap() const;
    QV_PROPERTY void wordWrap(bool value);
    QV_PROPERTY bool autoSize() const;
    QV_PROPERTY void autoSize(bool value);
    // The size the text takes, laid out at the element's width when wrapping.
    QV_PROPERTY float textWidth();
    QV_PROPERTY float textHeight();

    QV_HIDDEN void Draw(Context& context) override;

private:
    // Lays out; with a context, draws each glyph.
    void Layout(Context* context, float& outWidth, float& outHeight);
    void Fit();
    std::string text_, font_;
    int size_ = 16, align_ = 0;
    Engine::Color color_{1, 1, 1, 1};
    bool wrap_ = false, autoSize_ = true;
};

}  // namespace UI
