/*
 * Hands the inherited blur logic another shader, through the virtual shaderName.
 */
#include "render/steps/PostProcessMotionBlur2.h"

namespace QVGame {

const std::string PostProcessMotionBlur2::SHADER_NAME = "Hidden/QV/PostProcess/MotionBlur2";

const std::string& PostProcessMotionBlur2::shaderName() const {
    return SHADER_NAME;
}

}  // namespace QVGame
