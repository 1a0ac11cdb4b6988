#pragma once
// A rectangle of x, y, width and height. In UI space y runs down from the top; in texture
// space up from the bottom, as the users say.
#include <algorithm>

#include "base/Annotate.h"

namespace UI {

struct QV_VALUE Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The overlap; an empty rectangle at the nearer corner when there is none.
    Rect Intersection(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

}  // namespace UI
