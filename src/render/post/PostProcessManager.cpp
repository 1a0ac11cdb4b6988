/*
 * Holds the post-processing switches and pushes them to two render chains, one on the scene camera
 * and one on the scene UI camera. ApplyChange checks the switches against what the device can
 * render and toggles both chains, while the methods for single effects go straight to the scene
 * chain. Chains are found through CameraManager and cached on first use, so calls made before the
 * cameras exist do not reach them.
 */
#include "render/post/PostProcessManager.h"

#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"

namespace QVGame {
namespace {

Engine::Ref<PostProcessManager> s_instance;

bool CanRender(Engine::RenderTextureFormat f) {
    return Engine::Graphics::SupportsRenderTextureFormat(f);
}

}  // namespace

// Made on first use; after Clear the next call builds a new manager, so settings stored on the old
// one are gone.
PostProcessManager* PostProcessManager::instance() {
    if (!s_instance) s_instance = new PostProcessManager();
    return s_instance.Get();
}

// Ends in the LDR format when neither float format can be rendered. ApplyChange relies on this:
// equal results mean no HDR target, and it turns bloom off.
Engine::RenderTextureFormat PostProcessManager::supportHDRFormat() {
    if (CanRender(Engine::RenderTextureFormat::RGB111110Float))
        return Engine::RenderTextureFormat::RGB111110Float;
    if (CanRender(Engine::RenderTextureFormat::ARGBHalf))
        return Engine::RenderTextureFormat::ARGBHalf;
    return supportLDRFormat();
}

Engine::RenderTextureFormat PostProcessManager::supportLDRFormat() {
    if (CanRender(Engine::RenderTextureFormat::RGB565)) return Engine::RenderTextureFormat::RGB565;
    return Engine::RenderTextureFormat::Default;
}

// Can return null: with no rig or scene camera nothing is cached, and a later call looks again.
RenderPostProcess* PostProcessManager::renderPostProcess() {
    if (!m_renderPostProcess) {
        CameraManager* rig = CameraManager::instance();
        if (rig && rig->sceneCamera())
            m_renderPostProcess = RenderPostProcess::GetOrCreate(rig->sceneCamera()->node());
    }
    return m_renderPostProcess.Get();
}

RenderPostProcessLit* PostProcessManager::renderPostProcessLit() {
    if (!m_renderPostProcessLit) {
        CameraManager* rig = CameraManager::instance();
        if (!rig || !rig->sceneCameraUI()) {
            qv::LogWarning(
                "[PostProcessManager] "
                "CameraManager的sceneCameraUI为空，不创建m_renderPostProcessLit");
            return nullptr;
        }
        m_renderPostProcessLit = RenderPostProcessLit::GetOrCreate(rig->sceneCameraUI()->node());
    }
    return m_renderPostProcessLit.Get();
}

void PostProcessManager::RegisterStep(PostProcessExtendableStep* step) {
    if (RenderPostProcess* chain = renderPostProcess()) chain->RegisterStep(step);
}

void PostProcessManager::SetDirty() {
    // Uses only a chain that is already cached; unlike RegisterStep, it does not create one.
    if (auto* chain = m_renderPostProcess.Get()) chain->SetDirty();
}

void PostProcessManager::ApplyRadialBlur(float range, float shape, float alpha) {
    if (!isFBOEnabled) return;
    if (auto* chain = m_renderPostProcess.Get()) chain->ApplyRadialBlur(range, shape, alpha);
}

void PostProcessManager::ApplyGrabPassThisFrame() {
    if (!isGrabPassEnabled) return;
    if (auto* chain = m_renderPostProcess.Get()) chain->grabPassThisFrame(true);
}

// The flag is stored even without a chain, but the callback is then dropped without being called.
void PostProcessManager::ApplyWaterWave(bool enable, float duration,
                                        Engine::Callback<void()> callback) {
    isWaterWaveEnabled = enable;
    if (RenderPostProcess* chain = renderPostProcess())
        chain->ApplyWaterWave(enable, duration, std::move(callback));
}

void PostProcessManager::ApplyDistort(bool enable, float timeFactor, float strength,
                                      float blurSize) {
    isDistortEnabled = enable;
    if (RenderPostProcess* chain = renderPostProcess())
        chain->ApplyDistort(enable, timeFactor, strength, blurSize);
}

void PostProcessManager::ApplyChange() {
    if (msaa != 1 && msaa != 2 && msaa != 4 && msaa != 8) msaa = 1;
    RenderPostProcess* chain = renderPostProcess();
    if (!chain) return;
    if (supportHDRFormat() == supportLDRFormat()) isBloomEnabled = false;
    chain->customRTRatio = customRTRatio;
    chain->ToggleBloom(isBloomEnabled);
    chain->ToggleRadialBlur(isRadialBlurEnabled);
    chain->ToggleMotionBlur(isMotionBlurEnabled && isDepthTextureEnabled);
    // Depth texture and FBO are switched off first, then turned on below with the new format,
    // sample count and depth bits.
    chain->ToggleDepthTexture(false, 16);
    chain->ToggleFBO(false, msaa, Engine::RenderTextureFormat::Default, 0);
    Engine::RenderTextureFormat format = isBloomEnabled ? supportHDRFormat() : supportLDRFormat();
    chain->ToggleMotionBlur2(false);
    if (isMotionBlur2Enabled && CanRender(Engine::RenderTextureFormat::ARGBHalf)) {
        chain->ToggleMotionBlur2(true);
        // Overrides the choice above: the FBO becomes ARGBHalf even when bloom had picked
        // RGB111110Float.
        format = Engine::RenderTextureFormat::ARGBHalf;
    }
    // depth16 wins over stencil: both set gives 16, stencil alone 24, neither 32.
    int depthBits = depth16 ? 16 : stencil ? 24 : 32;
    chain->ToggleDepthTexture(isDepthTextureEnabled, depthBits);
    chain->ToggleFBO(isFBOEnabled, msaa, format, depthBits);
    if (RenderPostProcessLit* lit = renderPostProcessLit()) {
        lit->ToggleBloom(isBloomEnabled);
        lit->ToggleMSAA(msaa);
        lit->ToggleDepthTexture(isDepthTextureEnabled, 16);
    }
}

void PostProcessManager::Clear() {
    // The chain is destroyed while the manager still refers to it; dropping the manager first
    // would lose that reference.
    if (s_instance) Memory::DestroyNull(s_instance->m_renderPostProcess);
    s_instance = nullptr;
}

}  // namespace QVGame
