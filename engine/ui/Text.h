#pragma once
// A line or a paragraph of UTF-8 text in a dynamic font, wrapped at the element's width when
// `wordWrap` is on (between any two characters, as Chinese wraps) and aligned left (0), centre
// (1) or right (2). With `autoSize` the element takes the size of its text.
// With `html` on, the text is rich: <font color='#rrggbb'>..</font> colours a span (#rrggbbaa
// also), <img src='url' width='w' height='h'/> places an image in the line, sitting on the
// baseline, as wide as its width (else its texture's, else the font size), <br/> breaks the line
// and &lt; &gt; &amp; &quot; &apos; stand for their characters; other tags are dropped. Each
// inline image is a loader from the HtmlObjectPool, given back when the text changes or the
// element is disposed.
#include <string>
#include <vector>

#include "ui/Element.h"
#include "ui/Loader.h"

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
    QV_PROPERTY bool html() const;
    QV_PROPERTY void html(bool value);
    // The inline images of rich text, in the order of the text.
    QV_PROPERTY int numInlineImages() const;
    Loader* GetInlineImage(int index) const;
    // The size the text takes, laid out at the element's width when wrapping.
    QV_PROPERTY float textWidth();
    QV_PROPERTY float textHeight();

    QV_HIDDEN void Draw(Context& context) override;

protected:
    void OnDispose() override;

private:
    // A character, or an inline image (cp < 0), in the colour of a span (color < 0: the text's).
    struct Piece {
        int cp = 0;
        int image = -1;
        int color = -1;
    };
    struct Inline {
        Engine::Ref<Loader> loader;
        float width = 0, height = 0;  // as asked for; 0 takes the texture's
    };
    // Lays out; with a context, draws each glyph and image.
    void Layout(Context* context, float& outWidth, float& outHeight);
    void Fit();
    // Turns the text into pieces, taking loaders for its images.
    void Parse();
    void ReturnImages();
    void ImageSize(const Inline& image, float& width, float& height) const;
    std::string text_, font_;
    int size_ = 16, align_ = 0;
    Engine::Color color_{1, 1, 1, 1};
    bool wrap_ = false, autoSize_ = true, html_ = false;
    std::vector<Piece> pieces_;
    std::vector<Engine::Color> colors_;
    std::vector<Inline> images_;
};

}  // namespace UI
