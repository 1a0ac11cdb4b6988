#pragma once
// The stamps of a stroke that can touch a texture, shared by the brush and the eraser.
#include <algorithm>
#include <cmath>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT PaintStroke {
public:
    // The stamps i = from..to (at i * step along the unit direction from the start) that can
    // touch the box [lo, hi]; the rest of a long stroke lies outside and costs nothing.
    static bool StampRange(double sx, double sy, double ux, double uy, double step, double count,
                           double lox, double loy, double hix, double hiy, long long& from,
                           long long& to) {
        double t0 = 0, t1 = step * count;
        const double o[2] = {sx, sy}, d[2] = {ux, uy}, lo[2] = {lox, loy}, hi[2] = {hix, hiy};
        for (int k = 0; k < 2; ++k) {
            if (std::fabs(d[k]) < 1e-12) {
                if (o[k] < lo[k] || o[k] > hi[k]) return false;
                continue;
            }
            double a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        double first = std::max(1.0, std::ceil(t0 / step)),
               last = std::min(count, std::floor(t1 / step));
        if (!(first <= last) || last > 9e18) return false;
        from = (long long)first;
        to = (long long)last;
        return true;
    }
};

}  // namespace QVGame
