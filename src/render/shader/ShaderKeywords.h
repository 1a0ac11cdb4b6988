/*
 * Declares the keyword strings as shared constants, so that callers can use one text for each
 * switch. The values sit in ShaderKeywords.cpp, which means that editing one does not recompile
 * the files that include this header.
 */
#pragma once
// The names of the shader keywords that the renderer and scripts switch. Their spelling is part of
// the contract with the shaders, misspellings included.
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class ShaderKeywords {
public:
    static const std::string ColorTexture;
    static const std::string DepthTexture;
    static const std::string LastDepthTexture;
    static const std::string QV_FOG;
    static const std::string QV_HEIGHT_FOG;
    static const std::string QV_LD_LIGHTMAPS;
    static const std::string QV_FINAL_LIGHTMAPS;
    static const std::string QV_LIGHTMAPS_COLOR_GRADING;
    // Stated in the negative: ShadowManager turns it on while level 1 shadows are disabled, and
    // off once they are enabled.
    static const std::string QV_SHADOW_OFF;
    static const std::string QV_SHADOW_SCENE;
    static const std::string QV_ENV_COLOR_GRADING_OFF;
    static const std::string QV_FX_RAIN;
    static const std::string USE_ENGINE_FOG;
    static const std::string DISPLAY_SHADOW_MASK_OFF;
    static const std::string DISPLAY_SHADOW_MASK_R;
    static const std::string DISPLAY_SHADOW_MASK_G;
    static const std::string DISPLAY_SHADOW_MASK_B;
    static const std::string DISPLAY_SHADOW_MASK_A;
    static const std::string DISPLAY_NORMAL;
    static const std::string DISPLAY_TANGENT;
    static const std::string DISPLAY_SHAODW_ENTITY_ON;
    static const std::string IS_UI;
    static const std::string IS_UI_UBER;
    static const std::string IS_UI_UBER_SWAP_Y;
    static const std::string QV_SWAP_Y;
    // ShaderManager::InitGlobalUniforms switches this off together with setting the AlphaToMask
    // property to 0, so both start from the same state.
    static const std::string QV_APLHA_TO_MASK;
    static const std::string HIGH_LIGHT_ON;
    static const std::string RIM;
    static const std::string RIM_TEX;
    static const std::string WATERWAVE;
    static const std::string DISTORT;
    static const std::string QV_MODEL_SELF_SHADOW_OFF;
    static const std::string QV_MODEL_SELF_SHADOW;
};

}  // namespace QVGame
