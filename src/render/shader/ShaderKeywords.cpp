/*
 * Defines the keyword texts that C++ can hand to ShaderManager::SetKeywordEnabled, which switches
 * them globally or on one material. A text must equal the shader's keyword character for
 * character, and the prefixes follow no single rule, so it cannot be worked out from the field
 * name. The strings are built during static initialisation, so a static initialiser in another
 * source file must not read them.
 */
#include "render/shader/ShaderKeywords.h"

namespace QVGame {

const std::string ShaderKeywords::ColorTexture = "_QV_COLOR_TEXTURE";
const std::string ShaderKeywords::DepthTexture = "_QV_DEPTH_TEXTURE";
const std::string ShaderKeywords::LastDepthTexture = "_QV_LAST_DEPTH_TEXTURE";
const std::string ShaderKeywords::QV_FOG = "_QV_FOG";
const std::string ShaderKeywords::QV_HEIGHT_FOG = "_QV_HEIGHT_FOG";
const std::string ShaderKeywords::QV_LD_LIGHTMAPS = "_QV_LD_LIGHTMAPS";
const std::string ShaderKeywords::QV_FINAL_LIGHTMAPS = "_QV_FINAL_LIGHTMAPS";
const std::string ShaderKeywords::QV_LIGHTMAPS_COLOR_GRADING = "_QV_LIGHTMAPS_COLOR_GRADING";
// Four leading underscores, not one. ShadowManager.cpp holds its own literal of this text, and of
// the scene and self-shadow ones, so a change must be made in both places.
const std::string ShaderKeywords::QV_SHADOW_OFF = "____QV_SHADOW_OFF";
const std::string ShaderKeywords::QV_SHADOW_SCENE = "_QV_SHADOW_SCENE";
const std::string ShaderKeywords::QV_ENV_COLOR_GRADING_OFF = "____QV_ENV_COLOR_GRADING_OFF";
const std::string ShaderKeywords::QV_FX_RAIN = "_QV_FX_RAIN";
const std::string ShaderKeywords::USE_ENGINE_FOG = "_USE_ENGINE_FOG";
const std::string ShaderKeywords::DISPLAY_SHADOW_MASK_OFF = "DISPLAY_SHADOW_MASK_OFF";
const std::string ShaderKeywords::DISPLAY_SHADOW_MASK_R = "DISPLAY_SHADOW_MASK_R";
const std::string ShaderKeywords::DISPLAY_SHADOW_MASK_G = "DISPLAY_SHADOW_MASK_G";
const std::string ShaderKeywords::DISPLAY_SHADOW_MASK_B = "DISPLAY_SHADOW_MASK_B";
const std::string ShaderKeywords::DISPLAY_SHADOW_MASK_A = "DISPLAY_SHADOW_MASK_A";
const std::string ShaderKeywords::DISPLAY_NORMAL = "DISPLAY_NORMAL";
const std::string ShaderKeywords::DISPLAY_TANGENT = "DISPLAY_TANGENT";
const std::string ShaderKeywords::DISPLAY_SHAODW_ENTITY_ON = "DISPLAY_SHAODW_ENTITY_ON";
const std::string ShaderKeywords::IS_UI = "IS_UI";
const std::string ShaderKeywords::IS_UI_UBER = "IS_UI_UBER";
const std::string ShaderKeywords::IS_UI_UBER_SWAP_Y = "IS_UI_UBER_SWAP_Y";
// No leading underscore, unlike the other texts whose field name starts with QV_.
const std::string ShaderKeywords::QV_SWAP_Y = "QV_SWAP_Y";
const std::string ShaderKeywords::QV_APLHA_TO_MASK = "_QV_APLHA_TO_MASK";
const std::string ShaderKeywords::HIGH_LIGHT_ON = "HIGH_LIGHT_ON";
const std::string ShaderKeywords::RIM = "RIM";
const std::string ShaderKeywords::RIM_TEX = "RIM_TEX";
const std::string ShaderKeywords::WATERWAVE = "WATERWAVE";
const std::string ShaderKeywords::DISTORT = "DISTORT";
const std::string ShaderKeywords::QV_MODEL_SELF_SHADOW_OFF = "_QV_MODEL_SELF_SHADOW_OFF";
const std::string ShaderKeywords::QV_MODEL_SELF_SHADOW = "_QV_MODEL_SELF_SHADOW";

}  // namespace QVGame
