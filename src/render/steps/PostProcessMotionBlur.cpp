/*
 * Blurs the frame by camera movement, using the view-projection matrices of earlier frames. Update
 * publishes the matrices as shader globals and decides whether the camera moved; Render records
 * the passes only while it does. Because the matrices are globals, recorded commands see new
 * values without a rebuild, which is needed only when movement starts or stops.
 */
#include "render/steps/PostProcessMotionBlur.h"

#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

Engine::Matrix4x4 ZeroMatrix() {
    Engine::Matrix4x4 z;
    for (auto& column : z.m)
        for (float& v : column) v = 0;
    return z;
}

// Equal when every column differs by a squared length below 1e-10.
bool SameMatrix(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        float d = 0;
        for (int r = 0; r < 4; ++r) d += (a.m[c][r] - b.m[c][r]) * (a.m[c][r] - b.m[c][r]);
        // One entry off by 2e-5 gives 4e-10 and counts as different; off by 5e-6 gives 2.5e-11 and
        // does not.
        if (d >= 1e-10f) return false;
    }
    return true;
}

}  // namespace

const std::string PostProcessMotionBlur::SHADER_NAME = "Hidden/QV/PostProcess/MotionBlur";

PostProcessMotionBlur::PostProcessMotionBlur()
    : m_currentCameraProjView1(ZeroMatrix()), m_currentCameraProjView2(ZeroMatrix()) {}

PostProcessMotionBlur::~PostProcessMotionBlur() = default;

const std::string& PostProcessMotionBlur::shaderName() const {
    return SHADER_NAME;
}

void PostProcessMotionBlur::Update(PostProcessRenderContext* context) {
    if (!enable || !context || !context->camera) return;
    bool fresh = m_currentCameraProjView1 == Engine::Matrix4x4();
    if (!fresh) {
        // Published before the shift below: in frame N these are the matrices of frames N-2 and
        // N-1. Shifting first would make both N-1.
        Engine::Shader::SetGlobalMatrix(ShaderIDs::PreFrameProjView2, m_currentCameraProjView2);
        Engine::Shader::SetGlobalMatrix(ShaderIDs::PreFrameProjView1, m_currentCameraProjView1);
        m_currentCameraProjView2 = m_currentCameraProjView1;
    }
    Engine::Camera* camera = context->camera.Get();
    Engine::Matrix4x4 cur = camera->projectionMatrix() * camera->worldToCameraMatrix();
    m_currentCameraProjView1 = cur;
    if (!fresh) {
        bool moved = !SameMatrix(cur, m_currentCameraProjView2);
        // The request stays set until Render clears it. A camera that starts turning asks for one
        // rebuild, asks for none while it keeps turning, and asks again on its first still frame.
        needRebuildCommand = needRebuildCommand || moved != active;
        active = moved;
    } else {
        m_currentCameraProjView2 = cur;
        Engine::Shader::SetGlobalMatrix(ShaderIDs::PreFrameProjView2, cur);
        Engine::Shader::SetGlobalMatrix(ShaderIDs::PreFrameProjView1, cur);
    }
    Engine::Shader::SetGlobalMatrix(ShaderIDs::CurInvFrameProjView, cur.Inverse());
}

void PostProcessMotionBlur::Render(PostProcessRenderContext* context) {
    PostProcessRenderContext::Require(context, false, false, "PostProcessMotionBlur");
    // Cleared ahead of the early return, so a rebuild that records nothing still answers the
    // request.
    needRebuildCommand = false;
    if (!enable || !active || !context->commandAfterForwardOpaque) return;
    auto* cmd = context->commandAfterForwardOpaque.Get();
    cmd->BeginSample("Motion Blur");
    // The pass reads the frame while writing it, so it samples a copy in `destination` and draws
    // back into `source`, where the result stays.
    CommandBufferEx::BlitFullscreenTriangle(cmd, context->source, context->destination, false);
    Engine::Material* material = ShaderManager::GetMaterialInstance(shaderName());
    cmd->SetGlobalTexture(ShaderIDs::MainTex, context->destination);
    cmd->SetRenderTarget(context->source, Engine::RenderBufferLoadAction::Load,
                         Engine::RenderBufferStoreAction::Store);
    CommandBufferEx::DrawTriangle(cmd, material, 0, nullptr);
    cmd->EndSample("Motion Blur");
}

}  // namespace QVGame
