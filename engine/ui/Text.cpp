/*
 * Turns a string into a list of pieces, then measures or draws those pieces line by line. Parse
 * runs when the text or the html switch changes and produces pieces_, with colors_ and images_
 * that the pieces index into; these three are rebuilt together. Layout is the one routine for both
 * measuring and drawing: Fit and the size getters call it without a context, Draw with one. A
 * setter that affects measurement ends in Fit, and where Parse is needed it comes first, because
 * Fit reads its result.
 */
#include "ui/Text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/Error.h"

#include "ui/Context.h"
#include "ui/Font.h"
#include "ui/HtmlObjectPool.h"
#include "ui/Image.h"
#include "ui/Painter.h"

namespace UI {
namespace {

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and skips one byte.
int Next(const std::string& s, size_t& i) {
    // Expects i to be inside the string. n is the number of continuation bytes the lead byte
    // announces, or -1 for a byte that cannot lead.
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
    // The mask keeps the lead byte's payload bits: 5, 4 or 3 of them for n of 1, 2 or 3. Bytes C3
    // A9 give 3, then 3 * 64 + 41 = 233, which is U+00E9.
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

// The value of attribute name in a tag's text (quoted with ' or ", or bare), or "".
std::string Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, so looking for width in "img data-width='9'
        // width='20'" passes over the first match and returns 20.
        const bool starts = at > 0 && std::isspace(uint8_t(tag[at - 1]));
        size_t i = at + name.size();
        at = i;
        if (!starts) continue;
        while (i < tag.size() && std::isspace(uint8_t(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(uint8_t(tag[i]))) ++i;
        if (i >= tag.size()) return "";
        if (tag[i] == '\'' || tag[i] == '"') {
            const size_t close = tag.find(tag[i], i + 1);
            // With no closing quote, the value runs to the end of the tag.
            return std::string(tag.substr(
                i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
        }
        // A bare value also ends at a slash, so "width=20/" gives 20; a path with slashes in it
        // has to be quoted.
        size_t e = i;
        while (e < tag.size() && !std::isspace(uint8_t(tag[e])) && tag[e] != '/') ++e;
        return std::string(tag.substr(i, e - i));
    }
    return "";
}

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseColor(const std::string& text, Engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1 and stays there for the six-digit form. "#ff8000" gives 1, 128/255, 0 and
    // 1; out is untouched on failure.
    float c[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        int v = 0;
        for (size_t d = 1; d <= 2; ++d) {
            const char h = text[k * 2 + d];
            const int n = std::isdigit(uint8_t(h)) ? h - '0'
                          : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                          : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                   : -1;
            if (n < 0) return false;
            v = v * 16 + n;
        }
        c[k] = float(v) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Zero stands for "not given" to ImageSize, so missing, negative and non-finite values all become
// 0. Trailing text is ignored: "20px" gives 20, and "9999" is cut to 4096.
float Number(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    return std::isfinite(v) && v > 0 ? std::min(v, 4096.f) : 0.f;
}

}  // namespace

Text::Text() = default;
// Covers a text destroyed without being disposed; after OnDispose the list is already empty and
// this does nothing.
Text::~Text() {
    ReturnImages();
}

std::string Text::text() const {
    return text_;
}
void Text::text(const std::string& value) {
    text_ = value;
    Parse();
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
// Needs neither Parse nor Fit: pieces outside a coloured span look this colour up when drawn, and
// colour has no effect on size.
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
bool Text::html() const {
    return html_;
}
void Text::html(bool value) {
    if (value == html_) return;
    html_ = value;
    Parse();
    Fit();
}
int Text::numInlineImages() const {
    return int(images_.size());
}
// The loader belongs to this text only until the next Parse or disposal returns it to the pool, so
// the pointer must not be kept across a text change.
Loader* Text::GetInlineImage(int index) const {
    if (index < 0 || index >= int(images_.size()))
        throw Engine::ArgumentError("Text.GetInlineImage: index " + std::to_string(index) +
                                    " outside 0.." + std::to_string(int(images_.size()) - 1));
    return images_[size_t(index)].loader.Get();
}

void Text::OnDispose() {
    ReturnImages();
}

void Text::ReturnImages() {
    for (auto& i : images_) HtmlObjectPool::Return(i.loader.Raw());
    images_.clear();
}

// Rebuilds everything from text_ in one pass. For "<font color='#ff0000'>a</font>b" the result is
// a piece for a with colour 0, a piece for b with colour -1, and one entry in colors_.
void Text::Parse() {
    ReturnImages();
    pieces_.clear();
    colors_.clear();
    std::vector<int> spans;  // indices into colors_ of the open <font> tags
    const auto current = [&] { return spans.empty() ? -1 : spans.back(); };
    size_t i = 0;
    while (i < text_.size()) {
        const char ch = text_[i];
        if (html_ && ch == '<') {
            const size_t close = text_.find('>', i);
            // A "<" that is never closed falls through and is shown as an ordinary character.
            if (close != std::string::npos) {
                std::string_view tag(text_.data() + i + 1, close - i - 1);
                i = close + 1;
                // The name must end at white space, a slash or the tag's end, so "br/" is a break
                // but "broken" is not.
                const auto named = [&](std::string_view n) {
                    return tag.starts_with(n) &&
                           (tag.size() == n.size() || std::isspace(uint8_t(tag[n.size()])) ||
                            tag[n.size()] == '/');
                };
                if (named("img")) {
                    if (disposed_) continue;  // a dead text takes nothing from the pool
                    Inline image{HtmlObjectPool::Take(), Number(Attribute(tag, "width")),
                                 Number(Attribute(tag, "height"))};
                    image.loader->url(Attribute(tag, "src"));
                    // The index is read before the push, so it is the slot the image is about to
                    // fill.
                    pieces_.push_back({-1, int(images_.size()), -1});
                    images_.push_back(std::move(image));
                } else if (named("font")) {
                    Engine::Color c;
                    if (ParseColor(Attribute(tag, "color"), c)) {
                        spans.push_back(int(colors_.size()));
                        colors_.push_back(c);
                    } else {
                        // An unreadable colour still pushes an entry, repeating the colour in
                        // force, so that its closing tag pops this one and not an outer span's.
                        spans.push_back(current());
                    }
                } else if (named("/font")) {
                    if (!spans.empty()) spans.pop_back();
                } else if (named("br")) {
                    pieces_.push_back({'\n', -1, -1});
                }
                continue;
            }
        }
        if (html_ && ch == '&') {
            static constexpr std::pair<std::string_view, int> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (auto& [name, cp] : kEntities)
                if (std::string_view(text_).substr(i).starts_with(name)) {
                    pieces_.push_back({cp, -1, current()});
                    // Scanning resumes after the entity and never rereads its result, so
                    // "&amp;lt;" shows as "&lt;". An unknown entity is kept as typed.
                    i += name.size();
                    matched = true;
                    break;
                }
            if (matched) continue;
        }
        pieces_.push_back({Next(text_, i), -1, current()});
    }
}

// Each side is settled on its own, with no regard for proportion: a width of 40 and no height on a
// 64 by 32 texture gives 40 by 32.
void Text::ImageSize(const Inline& image, float& width, float& height) const {
    const UiTexture* t = image.loader ? image.loader->texture() : nullptr;
    const bool shown = t && !t->disposed();
    width = image.width > 0 ? image.width : shown ? float(t->width()) : float(size_);
    height = image.height > 0 ? image.height : shown ? float(t->height()) : float(size_);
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
    // When wrapping, the width is what the lines were broken against, so only the height follows
    // the text.
    SetSize(wrap_ ? width_ : w, h);
}

void Text::Draw(Context& context) {
    Element::Draw(context);
    float w = 0, h = 0;
    Layout(&context, w, h);
    // An inline image that loaded since the text was set may have changed its size.
    if (autoSize_ && !images_.empty() && (h != height_ || (!wrap_ && w != width_)))
        SetSize(wrap_ ? width_ : w, h);
}

// Both outputs stay 0 when there is no font or no piece.
void Text::Layout(Context* context, float& outWidth, float& outHeight) {
    outWidth = outHeight = 0;
    Font* font = Font::GetFont(font_);
    if (!font || pieces_.empty()) return;
    const float line = std::ceil(font->LineHeight(size_));
    // The baseline lies 0.9 of the font size below the line's top. At size 20 with a line of 24,
    // ascent is 18 and descent 6; an image 40 high raises the line to 46 and puts the baseline at
    // 40, so the image starts exactly at the top.
    const float ascent = std::round(float(size_) * 0.9f);
    const float descent = std::max(0.f, line - ascent);
    const float limit = wrap_ && width_ > 0 ? width_ : 1e30f;
    const Rect r = context ? GlobalRect() : Rect();
    const float alpha = alpha_ * (context ? context->alpha : 1);
    const int version = font->version();
    const auto advance = [&](const Piece& p, float& tall) {
        if (p.image >= 0) {
            float w = 0, h = 0;
            ImageSize(images_[size_t(p.image)], w, h);
            tall = std::max(tall, h + descent);
            return w;
        }
        const Glyph* g = font->GetGlyph(p.cp, size_);
        // A missing glyph takes half the font size. The drawing walk below must step by the same
        // amount, or aligned lines would be off.
        return g ? g->advance : float(size_) * 0.5f;
    };
    // Two walks per line: one to measure it, one to draw it aligned.
    size_t start = 0;
    float y = 0;
    while (start < pieces_.size()) {
        size_t i = start, end = start;
        float width = 0, tall = line;
        bool newline = false;
        while (i < pieces_.size()) {
            if (pieces_[i].cp == '\n') {
                end = i++;
                newline = true;
                break;
            }
            float pieceTall = tall;
            const float adv = advance(pieces_[i], pieceTall);
            // The second test lets a piece wider than the limit stand alone on a line; without it
            // the line would be empty and the layout would stop. With a limit of 100 and advances
            // of 40, two pieces fit and the third starts the next line.
            if (width + adv > limit && width > 0) {
                end = i;
                break;
            }
            width += adv;
            // Taken over only once the piece is accepted, so a tall image that wraps does not
            // raise the line it left.
            tall = pieceTall;
            end = ++i;
        }
        outWidth = std::max(outWidth, width);
        if (context) {
            float x = r.x + (align_ == 1 ? (width_ - width) / 2 : align_ == 2 ? width_ - width : 0);
            const float base = r.y + y + tall - descent;
            for (size_t k = start; k < end; ++k) {
                const Piece& p = pieces_[k];
                if (p.image >= 0) {
                    const Inline& image = images_[size_t(p.image)];
                    float w = 0, h = 0;
                    ImageSize(image, w, h);
                    UiTexture* t = image.loader ? image.loader->texture() : nullptr;
                    if (t && !t->disposed())
                        Image::Paint(*context, t, Rect{std::round(x), base - h, w, h},
                                     {1, 1, 1, alpha_}, nullptr);
                    x += w;
                    continue;
                }
                const Glyph* g = font->GetGlyph(p.cp, size_);
                if (font->version() != version) return;  // the atlas started over: next frame
                if (!g) {
                    x += float(size_) * 0.5f;
                    continue;
                }
                if (g->width > 0 && g->height > 0) {
                    Engine::Color c = p.color < 0 ? color_ : colors_[size_t(p.color)];
                    c.a *= alpha;
                    // Only the drawn position is rounded; x keeps its fraction, so rounding errors
                    // do not add up along the line.
                    const float x0 = std::round(x + g->left), y0 = base - g->top;
                    const float x1 = x0 + g->width, y1 = y0 + g->height;
                    // Bottom left, top left, top right, bottom right, with y down. The uvs follow
                    // the same order, uv0 at the bottom left and uv1 at the top right.
                    const Engine::Vector2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
                    const Engine::Vector2 uvs[4] = {
                        g->uv0, {g->uv0.x, g->uv1.y}, g->uv1, {g->uv1.x, g->uv0.y}};
                    context->painter->Quad(*context, font->atlas(), corners, uvs, c);
                }
                x += g->advance;
            }
        }
        y += tall;
        // A newline is consumed with its line, whereas a wrapped line resumes at the piece that
        // did not fit. A newline ending the text adds no further line.
        const size_t next = newline ? i : end;
        if (next <= start) break;
        start = next;
    }
    outHeight = y;
}

}  // namespace UI
