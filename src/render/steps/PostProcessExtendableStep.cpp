/*
 * Forwards the chain's calls to optional script callbacks, skipping those that are unset or
 * switched off by `enable`.
 */
#include "render/steps/PostProcessExtendableStep.h"

#include "render/shader/ShaderManager.h"

namespace QVGame {

PostProcessExtendableStep::PostProcessExtendableStep() = default;
PostProcessExtendableStep::~PostProcessExtendableStep() = default;

void PostProcessExtendableStep::Update() {
    if (enable && onUpdate) onUpdate();
}

void PostProcessExtendableStep::RenderBeforeRadialBlur(PostProcessRenderContext* context) {
    if (enable && onRenderBeforeRadialBlur) onRenderBeforeRadialBlur(context);
}

void PostProcessExtendableStep::RenderBeforeBloom(PostProcessRenderContext* context) {
    if (enable && onRenderBeforeBloom) onRenderBeforeBloom(context);
}

void PostProcessExtendableStep::RenderAfterBloom(PostProcessRenderContext* context) {
    // Runs even while the step is disabled, because that is what turns the keyword off; it also
    // precedes the callback, which therefore finds the keyword already set.
    if (!keyword.empty() && context)
        ShaderManager::SetKeywordEnabled(keyword, enable, context->uberMaterial.Get());
    if (enable && onRenderAfterBloom) onRenderAfterBloom(context);
}

// Afterwards the entry points call nothing even if `enable` is still true, though RenderAfterBloom
// goes on driving the keyword.
void PostProcessExtendableStep::Clear() {
    onUpdate = nullptr;
    onRenderBeforeRadialBlur = nullptr;
    onRenderBeforeBloom = nullptr;
    onRenderAfterBloom = nullptr;
}

}  // namespace QVGame
