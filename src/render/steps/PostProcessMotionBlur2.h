#pragma once
// The second camera motion blur: the same logic through another shader, with its own toggle.
#include "render/steps/PostProcessMotionBlur.h"

namespace QVGame {

class PostProcessMotionBlur2 : public PostProcessMotionBlur {
public:
    static const std::string SHADER_NAME;

protected:
    QV_HIDDEN const std::string& shaderName() const override;
};

}  // namespace QVGame
