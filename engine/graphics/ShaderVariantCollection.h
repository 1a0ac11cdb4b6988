#pragma once
// Shader variants to compile ahead of their first draw (a data asset, usually in the shader
// bundle). Warming up compiles every pass of each listed variant once; an unknown shader is
// skipped.
#include <string>
#include <vector>

#include "scene/Object.h"

namespace Engine {

struct ShaderVariant {
    std::string shader;                 // by name, "QV/Lit"
    std::vector<std::string> keywords;  // the material keywords of the variant
};

class ShaderVariantCollection : public Object {
public:
    ShaderVariantCollection();

    std::vector<ShaderVariant> variants;

    QV_PROPERTY int variantCount() const;
    QV_PROPERTY bool isWarmedUp() const;
    void WarmUp();

private:
    bool warmed_ = false;
};

}  // namespace Engine
