#include "ui/Text.h"

#include "ui/Context.h"
#include "ui/Font.h"
#include "ui/Painter.h"

namespace UI {
namespace {

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and skips one byte.
int Next(const std::string& s, size_t& i) {
    const auto b = uint8_t(s[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n == 0) {
        ++i;
        return b;
    }
    if (n < 0 || i + size_t(n) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    int cp = b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto c = uint8_t(s[i + size_t(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += size_t(n) + 1;
    return cp;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

std::string Text::text() const {
    return text_;
}
void Text::text(const std::string& value) {
    text_ = value;
    Fit();
}
int Text::fontSize() const {
    return size_;
}
void Text::fontSize(int value) {
    size_ = std::clamp(value, 1, 256);
    Fit();
}
std::string Text::font() const {
    return font_;
}
void Text::font(const std::string& value) {
    font_ = value;
    Fit();
}
Engine::Color Text::color() const {
    return color_;
}
void Text::color(const Engine::Color& value) {
    color_ = value;
}
int Text::align() const {
    return align_;
}
void Text::align(int value) {
    align_ = std::clamp(value, 0, 2);
}
bool Text::wordWrap() const {
    return wrap_;
}
void Text::wordWrap(bool value) {
    wrap_ = value;
    Fit();
}
bool Text::autoSize() const {
    return autoSize_;
}
void Text::autoSize(bool value) {
    autoSize_ = value;
    Fit();
}

float Text::textWidth() {
    float w = 0, h = 0;
    Layout(nullptr, w, h);
    return w;
}
float Text::textHeight() {
    float w = 0, h = 0;
    Layout(nullptr, w, h);
    return h;
}

void Text::Fit() {
    if (!autoSize_) return;
    float w = 0, h = 0;
    Layout(nullptr, w, h);
    SetSize(wrap_ ? width_ : w, h);
}

void Text::Draw(Context& context) {
    Element::Draw(context);
    float w = 0, h = 0;
    Layout(&context, w, h);
}

void Text::Layout(Context* context, float& outWidth, float& outHeight) {
    outWidth = outHeight = 0;
    Font* font = Font::GetFont(font_);
    if (!font || text_.empty()) return;
    const float line = std::ceil(font->LineHeight(size_));
    const float ascent = std::round(float(size_) * 0.9f);
    const float limit = wrap_ && width_ > 0 ? width_ : 1e30f;
    const Rect r = context ? GlobalRect() : Rect();
    Engine::Color c = color_;
    c.a *= alpha_ * (context ? context->alpha : 1);
    // Two walks per line: one to measure it, one to draw it aligned.
    size_t start = 0;
    float y = 0;
    const int version = font->version();
    while (start < text_.size()) {
        size_t i = start, end = start;
        float width = 0;
        bool newline = false;
        while (i < text_.size()) {
            size_t at = i;
            const int cp = Next(text_, i);
            if (cp == '\n') {
                end = at;
                newline = true;
                break;
            }
            const Glyph* g = font->GetGlyph(cp, size_);
            const float adv = g ? g->advance : float(size_) * 0.5f;
            if (width + adv > limit && width > 0) {
                end = at;
                i = at;
                break;
            }
            width += adv;
            end = i;
        }
        if (i >= text_.size() && !newline) end = text_.size();
        outWidth = std::max(outWidth, width);
        if (context) {
            float x = r.x + (align_ == 1 ? (width_ - width) / 2 : align_ == 2 ? width_ - width : 0);
            const float base = r.y + y + ascent;
            for (size_t k = start; k < end;) {
                const int cp = Next(text_, k);
                const Glyph* g = font->GetGlyph(cp, size_);
                if (font->version() != version) return;  // the atlas started over: next frame
                if (!g) {
                    x += float(size_) * 0.5f;
                    continue;
                }
                if (g->width > 0 && g->height > 0) {
                    const float x0 = std::round(x + g->left), y0 = base - g->top;
                    const float x1 = x0 + g->width, y1 = y0 + g->height;
                    const Engine::Vector2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
                    const Engine::Vector2 uvs[4] = {
                        g->uv0, {g->uv0.x, g->uv1.y}, g->uv1, {g->uv1.x, g->uv0.y}};
                    context->painter->Quad(*context, font->atlas(), corners, uvs, c);
                }
                x += g->advance;
            }
        }
        y += line;
        const size_t next = newline ? i : end;
        if (next <= start) break;
        start = next;
    }
    outHeight = y;
}

}  // namespace UI
