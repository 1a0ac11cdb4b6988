/*
 * Draws a texture as one quad, or as up to nine when a grid is set. Draw combines the element's
 * tint and alpha and hands over to the static Paint, which adds the alpha of the context and keeps
 * no state, so Loader uses it too.
 */
#include "ui/Image.h"

#include "ui/Context.h"
#include "ui/Painter.h"

namespace UI {

Image::Image() = default;
Image::~Image() = default;

UiTexture* Image::texture() const {
    return texture_.Get();
}
void Image::texture(UiTexture* value) {
    texture_ = value;
    // Only an image with neither width nor height adopts the texture's size; a later texture is
    // stretched to the size already there.
    if (value && width_ == 0 && height_ == 0)
        SetSize(float(value->width()), float(value->height()));
}
Engine::Color Image::color() const {
    return color_;
}
void Image::color(const Engine::Color& value) {
    color_ = value;
}
Rect Image::scale9Grid() const {
    return grid_;
}
void Image::scale9Grid(const Rect& value) {
    grid_ = value;
    hasGrid_ = true;
}
bool Image::hasScale9Grid() const {
    return hasGrid_;
}
void Image::ClearScale9Grid() {
    hasGrid_ = false;
}

void Image::Draw(Context& context) {
    Element::Draw(context);
    if (!texture_ || texture_->disposed()) return;
    Engine::Color c = color_;
    c.a *= alpha_;
    Paint(context, texture_.Raw(), GlobalRect(), c, hasGrid_ ? &grid_ : nullptr);
    renderingOrder_ = context.order - 1;
}

void Image::Paint(Context& context, UiTexture* texture, const Rect& rect,
                  const Engine::Color& color, const Rect* grid) {
    if (!context.painter || !texture) return;
    Engine::Color c = color;
    c.a *= context.alpha;
    // At least 1, since the grid fractions divide by these.
    const float tw = float(std::max(texture->width(), 1)),
                th = float(std::max(texture->height(), 1));
    // Column and row edges in stage units and in fractions of the upright texture (t from the
    // bottom).
    float xs[4], ss[4], ys[4], ts[4];
    int n = 1;
    if (grid && grid->width > 0 && grid->height > 0) {
        n = 3;
        // Borders right of and below the grid. For a 100 by 60 texture with grid (10, 10, 80, 40)
        // both are 10; over a 200 wide rectangle at 0, xs becomes 0, 10, 190, 200 and ss becomes
        // 0, 0.1, 0.9, 1.
        const float right = std::max(0.f, tw - grid->xMax()),
                    bottom = std::max(0.f, th - grid->yMax());
        xs[0] = rect.x, xs[1] = rect.x + grid->x, xs[2] = rect.xMax() - right, xs[3] = rect.xMax();
        ss[0] = 0, ss[1] = grid->x / tw, ss[2] = grid->xMax() / tw, ss[3] = 1;
        ys[0] = rect.y, ys[1] = rect.y + grid->y, ys[2] = rect.yMax() - bottom, ys[3] = rect.yMax();
        ts[0] = 1, ts[1] = 1 - grid->y / th, ts[2] = 1 - grid->yMax() / th, ts[3] = 0;
    } else {
        xs[0] = rect.x, xs[1] = rect.xMax(), ss[0] = 0, ss[1] = 1;
        ys[0] = rect.y, ys[1] = rect.yMax(), ts[0] = 1, ts[1] = 0;
    }
    Engine::Texture* native = texture->nativeTexture();
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Empty slices are skipped. At a width of 15 with borders of 10 the edges are 0, 10,
            // 5, 15, so the middle column drops out.
            if (x1 <= x0 || y1 <= y0) continue;
            // Rows run down while t runs up, so the row's lower edge is t0, taken from the next
            // entry.
            const float s0 = ss[col], s1 = ss[col + 1], t0 = ts[row + 1], t1 = ts[row];
            const Engine::Vector2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
            const Engine::Vector2 uvs[4] = {texture->UvAt(s0, t0), texture->UvAt(s0, t1),
                                            texture->UvAt(s1, t1), texture->UvAt(s1, t0)};
            context.painter->Quad(context, native, corners, uvs, c);
        }
}

}  // namespace UI
