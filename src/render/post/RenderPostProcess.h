#pragma once
// The main scene camera's frame. With off-screen rendering on, the camera renders into a
// scaled colour target of its own; two command buffers apply the steps (the motion blurs
// after the opaque pass; then scripts' steps, radial blur, bloom and distortion) and the uber
// pass delivers the result through a full-screen triangle drawn first by the UI camera, or by
// a blit to the screen when there is no UI camera. A capture texture can receive a copy of each
// frame. The buffers are rebuilt only when a setting or a step changed; quiet frames replay
// them. The depth pre-pass of the same component redraws the rig's depth camera only when the
// view moved beyond small thresholds.
#include <functional>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/RenderTexture.h"
#include "render/post/PostProcessRenderContext.h"
#include "render/steps/PostProcessBloom.h"
#include "render/steps/PostProcessDistort.h"
#include "render/steps/PostProcessExtendableStep.h"
#include "render/steps/PostProcessMotionBlur.h"
#include "render/steps/PostProcessMotionBlur2.h"
#include "render/steps/PostProcessRadialBlur.h"
#include "render/steps/PostProcessWaterWave.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class RenderPostProcess : public Engine::Component {
public:
    RenderPostProcess();
    ~RenderPostProcess() override;

    static RenderPostProcess* GetOrCreate(Engine::Node* node);

    // The depth pre-pass settings; they act at the next switch-on or the next test.
    QV_PROPERTY static bool useHalfDepthTexture();
    QV_PROPERTY static void useHalfDepthTexture(bool value);
    QV_PROPERTY static Engine::RenderTextureFormat depthTextureFormat();
    QV_PROPERTY static void depthTextureFormat(Engine::RenderTextureFormat value);
    QV_PROPERTY static float positionPrecisionDirtyViewMatrix();
    QV_PROPERTY static void positionPrecisionDirtyViewMatrix(float value);
    QV_PROPERTY static float rotationPrecisionDirtyViewMatrix();
    QV_PROPERTY static void rotationPrecisionDirtyViewMatrix(float value);
    QV_PROPERTY static bool pauseDepthTexture();
    QV_PROPERTY static void pauseDepthTexture(bool value);

    float customRTRatio = 1.0f;
    // Set by the UI camera's bloom while it is on.
    bool postProcessUI = false;
    QV_PROPERTY bool grabPassThisFrame() const;
    QV_PROPERTY void grabPassThisFrame(bool value);
    QV_PROPERTY void frameCapture(Engine::RenderTexture* value);
    // A change takes effect at the next rebuild.
    QV_PROPERTY bool enableRenderToScreen() const;
    QV_PROPERTY void enableRenderToScreen(bool value);
    QV_PROPERTY bool needFlip() const;

    void RegisterStep(PostProcessExtendableStep* step);
    // Sides are floor(customRTRatio x the camera's pixel size), clamped to the device.
    void ToggleFBO(bool on, int samples, Engine::RenderTextureFormat format, int depthBits);
    void ToggleBloom(bool on);
    void ToggleRadialBlur(bool on);
    void ToggleMotionBlur(bool on);
    void ToggleMotionBlur2(bool on);
    void ApplyRadialBlur(float range, float shape, float alpha);
    void ApplyWaterWave(bool on, float duration, Engine::Callback<void()> callback);
    void ApplyDistort(bool on, float timeFactor, float strength, float blurSize);

    void ToggleDepthTexture(bool on, int depthBits);
    // The next redraw test redraws.
    void SetDirty();
    void OnCameraPreCull(Engine::Camera* camera);
    void CheckRedrawDepthTexture();
    static bool IsNear(float a, float b, float tolerance);
    static bool IsNear(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    void OnPreRender(Engine::Camera* camera);
    void OnPostRender(Engine::Camera* camera);
    void SetMainCameraTarget(Engine::RenderTexture* target, bool forced);
    void UpdateMSAAChoice(bool forced);
    void SetGrabPassEnabled(bool on);
    void ReleaseTargets();
    void ReleaseCommandBuffers();
    void EnsureBlurResources();
    void BuildCommandBuffer();
    void DeliverToScreen(PostProcessRenderContext* context);
    void SetDepthTexture(Engine::RenderTexture* texture);
    Engine::RenderTexture* Temporary(int w, int h, int depth, Engine::RenderTextureFormat format,
                                     int samples, Engine::FilterMode filter,
                                     const std::string& name);
    bool BlurNeedsScratch() const;
    void RunStepCallback(const char* point, const std::function<void()>& call);

    Engine::Ref<Engine::Camera> m_camera, m_uiCamera;
    Engine::Ref<Engine::Node> m_uiFullScreenDraw;
    Engine::Ref<Engine::RenderTexture> m_frameCapture;
    Engine::Ref<Engine::CommandBuffer> m_commandAfterEverything, m_commandAfterForwardOpaque;
    Engine::Ref<PostProcessRenderContext> m_context;
    bool m_isFBOEnable = false;
    int m_msaa = 0;
    Engine::RenderTextureFormat m_format = Engine::RenderTextureFormat::Default;
    int m_depthBits = 0;
    Engine::Ref<Engine::RenderTexture> m_colorRT, m_colorRTMSAA, m_colorRTMain, m_colorRTTemp;
    bool m_commandChanged = false;
    bool m_grabPassEnabled = true;
    bool m_grabPassThisFrame = false;
    bool m_enableRenderToScreen = true;
    Engine::Ref<PostProcessRadialBlur> m_radialBlur;
    Engine::Ref<PostProcessBloom> m_bloom;
    Engine::Ref<PostProcessWaterWave> m_waterWave;
    Engine::Ref<PostProcessDistort> m_distort;
    Engine::Ref<PostProcessMotionBlur> m_motionBlur;
    Engine::Ref<PostProcessMotionBlur2> m_motionBlur2;
    std::vector<Engine::Ref<PostProcessExtendableStep>> m_extendableSteps;

    Engine::Ref<Engine::Camera> m_depthCamera;
    Engine::Matrix4x4 m_depthCameraPreviousViewMatrix;
    bool m_isDepthTextureEnabled = false;
    Engine::Ref<Engine::RenderTexture> m_preDepthRT;

    Engine::Callback<void(Engine::Camera*)> m_preCull, m_preRender, m_postRender;
};

}  // namespace QVGame
