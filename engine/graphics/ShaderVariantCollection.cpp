/*
 * Requests the program of every pass in the sub-shader in use for each listed variant, so that
 * GetProgram makes it now rather than at a draw.
 */
#include "graphics/ShaderVariantCollection.h"

#include <set>

#include "graphics/Shader.h"

namespace Engine {

ShaderVariantCollection::ShaderVariantCollection() = default;

int ShaderVariantCollection::variantCount() const {
    return int(variants.size());
}

bool ShaderVariantCollection::isWarmedUp() const {
    return warmed_;
}

void ShaderVariantCollection::WarmUp() {
    for (const auto& v : variants) {
        Shader* shader = Shader::Find(v.shader);
        if (!shader) continue;
        const int sub = shader->ActiveSubShader();
        if (sub < 0) continue;
        std::set<std::string> keywords(v.keywords.begin(), v.keywords.end());
        // Global keywords enabled at this moment join the variant's own; a different global set
        // later may need other programs.
        keywords.insert(Shader::globalKeywords().begin(), Shader::globalKeywords().end());
        for (int pass = 0; pass < shader->passCount(); ++pass)
            shader->GetProgram(sub, pass, keywords);
    }
    warmed_ = true;
}

}  // namespace Engine
