/*
 * Splits the work between Apply, which feeds the material and decides whether the pass is worth
 * drawing, and Render, which records the draw into commandAfterEverything. They meet in m_active
 * and needRebuildCommand: Apply raises the request, Render answers it.
 */
#include "render/steps/PostProcessRadialBlur.h"

#include <utility>

#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

const std::string PostProcessRadialBlur::SHADER_NAME = "Hidden/QV/PostProcess/RadialBlur";

PostProcessRadialBlur::PostProcessRadialBlur() = default;
PostProcessRadialBlur::~PostProcessRadialBlur() = default;

void PostProcessRadialBlur::Apply(float range, float shape, float alpha) {
    Engine::Material* material = ShaderManager::GetMaterialInstance(SHADER_NAME);
    // Without a material m_active keeps its value, so no rebuild is asked for.
    if (!material) return;
    material->SetFloat("_Range", range);
    material->SetFloat("_Shape", shape);
    material->SetFloat("_Alpha", alpha);
    bool active = alpha > 0.001f;
    // A pending request is kept: alpha going from 0 to 0.5 and back before a Render still leaves
    // it true.
    needRebuildCommand = needRebuildCommand || active != m_active;
    m_active = active;
}

void PostProcessRadialBlur::Render(PostProcessRenderContext* context) {
    PostProcessRenderContext::Require(context, true, false, "PostProcessRadialBlur");
    // Cleared ahead of the early return, because recording nothing answers the request too.
    needRebuildCommand = false;
    if (!enable || !m_active) return;
    auto* cmd = context->commandAfterEverything.Get();
    cmd->BeginSample("Radial Blur");
    CommandBufferEx::BlitFullscreenTriangle(cmd, context->source, context->destination,
                                            ShaderManager::GetMaterialInstance(SHADER_NAME), false);
    std::swap(context->source, context->destination);
    cmd->EndSample("Radial Blur");
}

}  // namespace QVGame
