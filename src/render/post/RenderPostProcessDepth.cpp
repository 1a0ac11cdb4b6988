// The depth pre-pass of the scene camera's chain: the rig's depth camera renders the scene's
// depth into "_CameraDepthTexture" only when its unshaken view moved beyond small thresholds;
// otherwise it is disabled for the frame and its texture keeps the last depth.
#include <cmath>

#include "effects/extras/SkillEffectExtension.h"
#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"
#include "render/camera/CameraTargetStoreAction.h"
#include "render/post/RenderPostProcess.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderKeywords.h"
#include "render/shader/ShaderManager.h"
#include "render/steps/PostProcessMotionBlur.h"

namespace QVGame {
namespace {

// Held once for the whole program through D(), so a value set through one accessor applies to
// whichever RenderPostProcess reads it next.
struct DepthSettings {
    bool useHalfDepthTexture = true;
    Engine::RenderTextureFormat depthTextureFormat = Engine::RenderTextureFormat::ARGB32;
    float positionPrecisionDirtyViewMatrix = 0.0025f;
    float rotationPrecisionDirtyViewMatrix = 0.0015f;
    bool pauseDepthTexture = false;
};

// The static is built with its defaults on the first call, so an accessor used during another
// file's static initialisation still finds valid settings.
DepthSettings& D() {
    static DepthSettings d;
    return d;
}

}  // namespace

bool RenderPostProcess::useHalfDepthTexture() {
    return D().useHalfDepthTexture;
}

// Read when ToggleDepthTexture switches on. A change made while the texture exists waits for the
// next off and on.
void RenderPostProcess::useHalfDepthTexture(bool value) {
    D().useHalfDepthTexture = value;
}

Engine::RenderTextureFormat RenderPostProcess::depthTextureFormat() {
    return D().depthTextureFormat;
}

void RenderPostProcess::depthTextureFormat(Engine::RenderTextureFormat value) {
    D().depthTextureFormat = value;
}

float RenderPostProcess::positionPrecisionDirtyViewMatrix() {
    return D().positionPrecisionDirtyViewMatrix;
}

// Read at each comparison in IsNear, so a new threshold counts from the next check without a
// toggle.
void RenderPostProcess::positionPrecisionDirtyViewMatrix(float value) {
    D().positionPrecisionDirtyViewMatrix = value;
}

float RenderPostProcess::rotationPrecisionDirtyViewMatrix() {
    return D().rotationPrecisionDirtyViewMatrix;
}

void RenderPostProcess::rotationPrecisionDirtyViewMatrix(float value) {
    D().rotationPrecisionDirtyViewMatrix = value;
}

bool RenderPostProcess::pauseDepthTexture() {
    return D().pauseDepthTexture;
}

void RenderPostProcess::pauseDepthTexture(bool value) {
    D().pauseDepthTexture = value;
}

// Texture and keyword change together, so shaders compiled for the keyword do not run with a null
// texture. Null switches the keyword off.
void RenderPostProcess::SetDepthTexture(Engine::RenderTexture* texture) {
    Engine::Shader::SetGlobalTexture(ShaderIDs::CameraDepthTexture, texture);
    ShaderManager::SetKeywordEnabled(ShaderKeywords::DepthTexture, texture != nullptr);
}

// Builds or tears down the whole pre-pass. A repeated call with the same state returns at once, so
// a new depthBits alone does not remake the texture.
void RenderPostProcess::ToggleDepthTexture(bool on, int depthBits) {
    if (on == m_isDepthTextureEnabled) return;
    m_isDepthTextureEnabled = on;
    if (!m_depthCamera)
        if (CameraManager* rig = CameraManager::instance()) m_depthCamera = rig->depthCamera();
    Engine::Camera* depth = m_depthCamera.Get();
    if (!depth) return;
    depth->enabled(on);
    CameraTargetStoreAction* store = CameraTargetStoreAction::GetOrCreate(depth->node());
    store->discardDepth = true;
    ShaderManager::SetKeywordEnabled(ShaderKeywords::LastDepthTexture, on);
    if (on) {
        bool half = D().useHalfDepthTexture;
        int w = int(customRTRatio * float(Engine::Graphics::screenWidth()));
        int h = int(customRTRatio * float(Engine::Graphics::screenHeight()));
        // With a ratio of 0.75 on a 1920x1080 screen, w and h are 1440 and 810, and halving gives
        // 720x405. The shift drops an odd pixel.
        if (half) {
            w >>= 1;
            h >>= 1;
        }
        // A request for 32 bits gets a 24-bit depth buffer, and other values get 16.
        m_preDepthRT = Temporary(w, h, depthBits == 32 ? 24 : 16, D().depthTextureFormat, 1,
                                 half ? Engine::FilterMode::Bilinear : Engine::FilterMode::Point,
                                 "Custom Pre Depth Texture");
        SetDepthTexture(m_preDepthRT.Get());
        depth->targetTexture(m_preDepthRT.Get());
        store->targetTexture(m_preDepthRT.Get());
        // Chosen at switch-on, so enabling motion blur later does not change the shader until the
        // depth texture is toggled again.
        const char* shader = m_motionBlur && m_motionBlur->enable ? "Hidden/QV/ScreenDepthFull"
                                                                  : "Hidden/QV/ScreenDepth";
        depth->SetReplacementShader(ShaderManager::Get(shader), "RenderType");
        // Forgets the view of an earlier switch-on, whose depth is not in this new texture.
        m_depthCameraPreviousViewMatrix = Engine::Matrix4x4();
        return;
    }
    // The camera, the store action and the global slot let go of the texture before it returns to
    // the pool, where another user may receive it.
    depth->targetTexture(nullptr);
    store->targetTexture(nullptr);
    SetDepthTexture(nullptr);
    if (m_preDepthRT) Engine::RenderTexture::ReleaseTemporary(m_preDepthRT.Get());
    m_preDepthRT = nullptr;
}

// Drops the remembered view, so the next check no longer compares against the view last drawn.
void RenderPostProcess::SetDirty() {
    m_depthCameraPreviousViewMatrix = Engine::Matrix4x4();
}

void RenderPostProcess::OnCameraPreCull(Engine::Camera* camera) {
    if (camera && camera == m_depthCamera.Get()) CheckRedrawDepthTexture();
}

// Runs just before the depth camera culls, the last moment at which disabling it can spare the
// frame's depth render.
void RenderPostProcess::CheckRedrawDepthTexture() {
    Engine::Camera* depth = m_depthCamera.Get();
    if (!m_isDepthTextureEnabled || !depth) return;
    // The stored view is left alone, so after the pause the comparison is still with the view last
    // accepted.
    if (D().pauseDepthTexture) {
        depth->enabled(false);
        return;
    }
    // The rest position is read while the shake is paused and written back after it resumes.
    // Otherwise a shake alone could pass the thresholds and redraw the depth.
    SkillEffectExtension::PauseShake();
    depth->transform()->localPosition({0, 0, 0});
    Engine::Vector3 rest = depth->transform()->position();
    SkillEffectExtension::ResumeShake();
    depth->transform()->position(rest);
    Engine::Matrix4x4 view = depth->worldToCameraMatrix();
    // The stored view changes only on a redraw, so slow drift adds up. At 0.001 a frame along one
    // axis the differences are 0.001, 0.002 and 0.003, and the third passes the default 0.0025.
    if (!IsNear(view, m_depthCameraPreviousViewMatrix)) {
        m_depthCameraPreviousViewMatrix = view;
        // Published only with a redraw, so shaders get the view that belongs to the depth in the
        // texture rather than the current one.
        Engine::Shader::SetGlobalMatrix(ShaderIDs::LastViewMatrix, view);
        return;
    }
    depth->enabled(false);
}

// Undoes the disabling done by the previous check. Without it, one unmoved frame would leave the
// depth camera off until the next toggle.
void RenderPostProcess::LateUpdate() {
    if (m_isDepthTextureEnabled)
        if (Engine::Camera* depth = m_depthCamera.Get()) depth->enabled(true);
}

// The test is strict: a difference equal to the tolerance is not near, and neither is NaN, so a
// broken matrix leads to a redraw.
bool RenderPostProcess::IsNear(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

// Compares the 3x3 rotation part and the translation column, each with its own threshold, and
// ignores the bottom row. The test is per element, not by distance: offsets of 0.002 on two axes
// stay near under 0.0025, although together they span about 0.0028.
bool RenderPostProcess::IsNear(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b) {
    const float rot = D().rotationPrecisionDirtyViewMatrix;
    const float pos = D().positionPrecisionDirtyViewMatrix;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!IsNear(a.Get(r, c), b.Get(r, c), rot)) return false;
    for (int r = 0; r < 3; ++r)
        if (!IsNear(a.Get(r, 3), b.Get(r, 3), pos)) return false;
    return true;
}

}  // namespace QVGame
