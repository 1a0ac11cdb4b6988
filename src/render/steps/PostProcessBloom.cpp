/*
 * Records the bloom as blits in the command buffer, while the uber material's keyword is switched
 * directly. Render gets the depth from Iterations, allocates through CreateRenderTextures, walks
 * down the levels and back up, then returns the targets through ReleaseRenderTexture. Create and
 * release must be given the same count, since both turn it into ids from the table that CheckInit
 * fills.
 */
#include "render/steps/PostProcessBloom.h"

#include <algorithm>
#include <string>

#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

PostProcessBloom::PostProcessBloom() = default;
PostProcessBloom::~PostProcessBloom() = default;

// A short side of 1080 runs 360, 120, 40, 13, 4, 1: six divisions, so 5 levels. Below 3 the loop
// never runs and the result is -1, which Render turns away and the two texture methods clamp to 0.
int PostProcessBloom::Iterations(int width, int height) {
    int side = std::min(width, height), n = 0;
    while (side >= 3) {
        side /= 3;
        ++n;
    }
    return std::min(n - 1, s_maxPyramidSize);
}

void PostProcessBloom::CheckInit() {
    if (!m_pyramid.empty()) return;
    for (int i = 0; i < s_maxPyramidSize; ++i)
        m_pyramid.push_back({Engine::Shader::PropertyToID("_BloomMipDown" + std::to_string(i)),
                             Engine::Shader::PropertyToID("_BloomMipUp" + std::to_string(i))});
}

void PostProcessBloom::CreateRenderTextures(PostProcessRenderContext* context, int iterations) {
    PostProcessRenderContext::Require(context, true, false, "PostProcessBloom");
    CheckInit();
    iterations = std::clamp(iterations, 0, s_maxPyramidSize);
    int w = std::max(1, int(float(context->width) * 0.5f));
    int h = std::max(1, int(float(context->height) * 0.5f));
    auto* cmd = context->commandAfterEverything.Get();
    // Level 0 keeps the half size, so 1920x1080 with 5 levels gives 960x540, 320x180, 106x60,
    // 35x20 and 11x6.
    for (int i = 0; i < iterations; ++i) {
        if (i > 0) {
            w = std::max(1, w / 3);
            h = std::max(1, h / 3);
        }
        for (int id : {m_pyramid[size_t(i)].down, m_pyramid[size_t(i)].up})
            cmd->GetTemporaryRT(id, w, h, 0, Engine::FilterMode::Bilinear, context->format, 1);
    }
}

void PostProcessBloom::ReleaseRenderTexture(PostProcessRenderContext* context, int iterations) {
    PostProcessRenderContext::Require(context, true, false, "PostProcessBloom");
    CheckInit();
    iterations = std::clamp(iterations, 0, s_maxPyramidSize);
    if (iterations == 0) return;
    auto* cmd = context->commandAfterEverything.Get();
    for (int i = 0; i < iterations; ++i) {
        cmd->ReleaseTemporaryRT(m_pyramid[size_t(i)].down);
        // Level 0's up target holds the finished bloom, which is still to be read, so its id goes
        // on the context's delayed list instead.
        if (i > 0) cmd->ReleaseTemporaryRT(m_pyramid[size_t(i)].up);
    }
    context->delayReleaseNameIDList.push_back(m_pyramid[0].up);
}

void PostProcessBloom::Render(PostProcessRenderContext* context, int bloomId) {
    PostProcessRenderContext::Require(context, true, true, "PostProcessBloom");
    Engine::Material* uber = context->uberMaterial.Get();
    int iterations = Iterations(context->width, context->height);
    // Two levels are the least that make the upward loop run; with one, `last` would stay on a
    // down target that has been released by the time it is published.
    if (!enable || iterations < 2) {
        ShaderManager::SetKeywordEnabled("BLOOM", false, uber);
        return;
    }
    CheckInit();
    auto* cmd = context->commandAfterEverything.Get();
    cmd->BeginSample("BloomPyramid");
    PropertySheet* sheet = context->propertySheets->Get("Hidden/QV/PostProcess/Bloom");
    CreateRenderTextures(context, iterations);
    Engine::RenderTargetIdentifier last = context->source;
    for (int i = 0; i < iterations; ++i) {
        int down = m_pyramid[size_t(i)].down;
        CommandBufferEx::BlitFullscreenTriangle(cmd, last, down, sheet, i == 0 ? 0 : 1, false);
        last = down;
    }
    static const int bloomTex = Engine::Shader::PropertyToID("_BloomTex");
    // With 5 levels `last` starts at down 4 and the loop draws up 3, 2, 1 and 0, each from the
    // smaller result and the down target of its own size.
    for (int i = iterations - 2; i >= 0; --i) {
        int up = m_pyramid[size_t(i)].up;
        cmd->SetGlobalTexture(bloomTex, m_pyramid[size_t(i)].down);
        CommandBufferEx::BlitFullscreenTriangle(cmd, last, up, sheet, 2, false);
        last = up;
    }
    ReleaseRenderTexture(context, iterations);
    cmd->SetGlobalTexture(bloomId, last);
    cmd->EndSample("BloomPyramid");
    ShaderManager::SetKeywordEnabled("BLOOM", true, uber);
}

}  // namespace QVGame
