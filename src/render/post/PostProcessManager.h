#pragma once
// The one object through which scripts set the rendering quality: off-screen rendering and its
// scale, samples, depth bits, the depth pre-pass and the post-processing switches. Scripts set
// the flags, then ApplyChange pushes them in a fixed order into the scene camera's chain and
// the UI-scene camera's chain; with off-screen rendering on it always makes new targets and
// buffers. It also forwards the one-shot effects and registers scripts' own steps. Made on
// first use, dropped by Clear (a restart in place).
#include "base/Callback.h"
#include "graphics/RenderTexture.h"
#include "render/post/RenderPostProcess.h"
#include "render/post/RenderPostProcessLit.h"
#include "render/steps/PostProcessExtendableStep.h"

namespace QVGame {

class PostProcessManager : public Engine::RefCounted {
public:
    QV_PROPERTY static PostProcessManager* instance();
    // The packed 11-11-10 float format, else 16-bit-float RGBA, else supportLDRFormat.
    QV_PROPERTY static Engine::RenderTextureFormat supportHDRFormat();
    // RGB 5-6-5, else the default colour format.
    QV_PROPERTY static Engine::RenderTextureFormat supportLDRFormat();
    // The scene camera's chain, added to the rig's scene camera when missing; none without one.
    QV_PROPERTY RenderPostProcess* renderPostProcess();
    QV_PROPERTY RenderPostProcessLit* renderPostProcessLit();

    bool isFBOEnabled = false;
    float customRTRatio = 1.0f;
    // Made 1 by ApplyChange unless 1, 2, 4 or 8.
    int msaa = 0;
    bool depth16 = false;
    bool stencil = false;
    bool isDepthTextureEnabled = false;
    bool isBloomEnabled = false;
    bool isRadialBlurEnabled = false;
    bool isMotionBlurEnabled = false;
    bool isMotionBlur2Enabled = false;
    bool isGrabPassEnabled = false;
    bool isWaterWaveEnabled = false;
    bool isDistortEnabled = false;
    bool isColorTextureEnabled = false;
    bool is1080PLimit = false;
    bool isDOFEnabled = false;

    void RegisterStep(PostProcessExtendableStep* step);
    void SetDirty();
    void ApplyRadialBlur(float range, float shape, float alpha);
    void ApplyGrabPassThisFrame();
    void ApplyWaterWave(bool enable, float duration, Engine::Callback<void()> callback);
    void ApplyDistort(bool enable, float timeFactor, float strength, float blurSize);
    void ApplyChange();
    // Destroys the scene chain's component and drops the object.
    static void Clear();

private:
    Engine::Ref<RenderPostProcess> m_renderPostProcess;
    Engine::Ref<RenderPostProcessLit> m_renderPostProcessLit;
};

}  // namespace QVGame
