/*
 * Stores the distortion settings in EnabelEffect and copies them to the uber material in Render.
 * Nothing is recorded into a command buffer, so a new value has no effect until Render runs again.
 */
#include "render/steps/PostProcessDistort.h"

#include "render/shader/ShaderIDs.h"

namespace QVGame {

PostProcessDistort::PostProcessDistort() = default;
PostProcessDistort::~PostProcessDistort() = default;

void PostProcessDistort::EnabelEffect(bool toggle, float distortTimeFactor, float distortStrength,
                                      float distortBlurSize) {
    enable = toggle;
    if (!toggle) return;
    m_distortTimeFactor = distortTimeFactor;
    m_distortStrength = distortStrength;
    m_distortBlurSize = distortBlurSize;
}

void PostProcessDistort::Render(PostProcessRenderContext* context) {
    PostProcessRenderContext::Require(context, false, false, "PostProcessDistort");
    Engine::Material* uber = context->uberMaterial.Get();
    // While disabled, the material keeps the values it was last given.
    if (!enable || !uber) return;
    uber->SetFloat(ShaderIDs::DistortTimeFactor, m_distortTimeFactor);
    uber->SetFloat(ShaderIDs::DistortStrength, m_distortStrength);
    uber->SetFloat(ShaderIDs::DistortBlurSize, m_distortBlurSize);
}

}  // namespace QVGame
