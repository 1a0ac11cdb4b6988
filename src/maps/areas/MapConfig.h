#pragma once
// Sizes and blank margins of minimap images from a project's design size: "1"/"p1" 815 x 610,
// "2"/"p2" 664 x 664, "3"/"p3" 720 x 720; any other id falls back to 815 x 610 with an error
// log. Single-precision arithmetic, truncation toward zero.
#include <string>

#include "base/Maths.h"

namespace QVGame {

class MapConfig {
public:
    QV_PROPERTY static float s_designRatio();
    QV_PROPERTY static void s_designRatio(float value);
    // The aspect ratio from which an image counts as wide or tall.
    QV_PROPERTY static float RATIO_THREHOLD();
    QV_PROPERTY static void RATIO_THREHOLD(float value);

    static bool GetImageDesignSize(QV_OUT int& width, QV_OUT int& height,
                                   const std::string& projectId);
    // (half blank on the fitted axis, size along the other); (0, 0) for a zero side.
    static Engine::Vector2 GetMapImageSize(int32_t width, int32_t height,
                                           const std::string& projectId);
    // Raises "The width or height mustn't be 0" for a zero side.
    static Engine::Vector2 GetMapImageSizeEx(int32_t width, int32_t height,
                                             const std::string& projectId,
                                             QV_OUT Engine::Vector2& halfBlank);
    static Engine::Vector2 GetMapImageSizeForP3(int32_t width, int32_t height,
                                                QV_OUT Engine::Vector2& halfBlank);
};

}  // namespace QVGame
