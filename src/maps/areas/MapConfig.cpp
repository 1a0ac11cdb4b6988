/*
 * Fits minimap images into a project's design size. Image sides are first multiplied by the design
 * ratio and truncated, then scaled to the design box. Projects 1 and 2, and unknown ids, get a
 * margin and a size from GetMapImageSize, whereas project 3 gets a full width and height from
 * GetMapImageSizeForP3, with the margins in a separate output.
 */
#include "maps/areas/MapConfig.h"

#include <cstdint>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"

namespace QVGame {
namespace {

// Separate from the ratio in MapRootInfo: setting one does not change the other.
float s_ratio = 8.8f;
float s_threshold = 1.3f;

bool IsP3(const std::string& id) {
    return id == "3" || id == "p3";
}

int Trunc(float v) {
    return Engine::Mathf::SaturateToInt(double(v));
}

// Half of what is left of the design side, in 64 bits: sizes from wild inputs saturate.
int HalfBlank(int design, int size) {
    // A design side of 815 and a size of 762 leave 53, so the half is 26; a size that fills or
    // exceeds the side gives 0.
    return size < design ? int((int64_t(design) - size) / 2) : 0;
}

// Moves an odd number up by one, so 647 becomes 648. INT32_MAX is odd too, but stays as it is
// because adding one would overflow.
int Even(int v) {
    return v % 2 != 0 && v < INT32_MAX ? v + 1 : v;
}

}  // namespace

float MapConfig::s_designRatio() {
    return s_ratio;
}

void MapConfig::s_designRatio(float value) {
    s_ratio = value;
}

float MapConfig::RATIO_THREHOLD() {
    return s_threshold;
}

void MapConfig::RATIO_THREHOLD(float value) {
    s_threshold = value;
}

// Fills both outputs even when it returns false, so GetMapImageSize can ignore the result and go
// on with the fallback size.
bool MapConfig::GetImageDesignSize(int& width, int& height, const std::string& projectId) {
    if (projectId == "1" || projectId == "p1") {
        width = 815, height = 610;
    } else if (projectId == "2" || projectId == "p2") {
        width = 664, height = 664;
    } else if (IsP3(projectId)) {
        width = 720, height = 720;
    } else {
        width = 815, height = 610;
        qv::LogError(qv::FormatN("Unknown projectId: {0}", projectId));
        return false;
    }
    return true;
}

Engine::Vector2 MapConfig::GetMapImageSize(int32_t width, int32_t height,
                                           const std::string& projectId) {
    if (width == 0 || height == 0) return {0, 0};
    // For project 3 the returned pair is the fitted width and height, not a margin and a size, and
    // the margins are dropped here.
    if (IsP3(projectId)) {
        Engine::Vector2 blank;
        return GetMapImageSizeForP3(width, height, blank);
    }
    int W = 0, H = 0;
    GetImageDesignSize(W, H, projectId);
    int sw = Trunc(s_ratio * float(width)), sh = Trunc(s_ratio * float(height));
    int size = 0, blank = 0;
    if (W < H) {
        size = Trunc(float(W) / float(sw) * float(sh));
        blank = HalfBlank(H, size);
    } else {
        // The height is made to fill the design and the width follows. For project 1 at ratio 8.8,
        // 100 x 80 becomes 880 x 704, then 610 / 704 * 880 truncates to 762, and the result is
        // (26, 762).
        size = Trunc(float(H) / float(sh) * float(sw));
        blank = HalfBlank(W, size);
    }
    return {float(blank), float(size)};
}

Engine::Vector2 MapConfig::GetMapImageSizeEx(int32_t width, int32_t height,
                                             const std::string& projectId,
                                             Engine::Vector2& halfBlank) {
    if (width == 0 || height == 0) throw Engine::ArgumentError("The width or height mustn't be 0");
    if (IsP3(projectId)) return GetMapImageSizeForP3(width, height, halfBlank);
    // Outside project 3 the margin is in the x of the returned pair, so this output stays zero.
    halfBlank = {0, 0};
    return GetMapImageSize(width, height, projectId);
}

Engine::Vector2 MapConfig::GetMapImageSizeForP3(int32_t width, int32_t height,
                                                Engine::Vector2& halfBlank) {
    if (width == 0 || height == 0) throw Engine::ArgumentError("The width or height mustn't be 0");
    const int W = 720, H = 720;
    int sw = Trunc(s_ratio * float(width)), sh = Trunc(s_ratio * float(height));
    int w = sw, h = sh;
    // An image that already fits is not enlarged: at ratio 8.8, 50 x 50 becomes 440 x 440 with
    // margins of 140.
    if (!(sw <= W && sh <= H)) {
        float scale;
        // Elongated images fill the box with their shorter side and run over it with the longer
        // one: 880 x 440 has aspect 2 and becomes 1440 x 720. Milder shapes fit by their longer
        // side: 880 x 792 becomes 720 x 648 with margins (0, 36).
        if (float(sw) / float(sh) >= s_threshold)
            scale = float(H) / float(sh);
        else if (float(sh) / float(sw) >= s_threshold)
            scale = float(W) / float(sw);
        else
            scale = sw < sh ? float(H) / float(sh) : float(W) / float(sw);
        w = Trunc(scale * float(sw));
        h = Trunc(scale * float(sh));
    }
    // The design sides are even, so even sizes leave a blank that halves without a remainder.
    w = Even(w);
    h = Even(h);
    halfBlank = {float(HalfBlank(W, w)), float(HalfBlank(H, h))};
    return {float(w), float(h)};
}

}  // namespace QVGame
