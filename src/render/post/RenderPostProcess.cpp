/*
 * Renders the scene camera into a target of chosen size, runs the post-processing steps over it
 * and brings the result to the screen. Awake builds the steps and hooks the camera's events;
 * ToggleFBO takes or returns the targets and buffers. Most later changes just raise
 * m_commandChanged. At the next OnPreRender that flag, or a blur's own request, makes
 * BuildCommandBuffer record the work anew, and OnPostRender replays what was recorded last. The
 * steps share one context whose source is the latest image, so their order in BuildCommandBuffer
 * decides the picture.
 */
#include "render/post/RenderPostProcess.h"

#include <algorithm>
#include <exception>
#include "base/Error.h"

#include "base/Format.h"
#include "base/Log.h"
#include "core/EditorEnvironment.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "render/camera/CameraManager.h"
#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderKeywords.h"
#include "render/shader/ShaderManager.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

const char kUberShader[] = "Hidden/QV/PostProcess/Uber";

void SetKeyword(const std::string& keyword, bool on) {
    ShaderManager::SetKeywordEnabled(keyword, on);
}

}  // namespace

RenderPostProcess::RenderPostProcess() = default;
RenderPostProcess::~RenderPostProcess() = default;

RenderPostProcess* RenderPostProcess::GetOrCreate(Engine::Node* node) {
    if (!node) throw Engine::ArgumentError("RenderPostProcess.GetOrCreate: node is null");
    return node->GetOrAddComponent<RenderPostProcess>();
}

bool RenderPostProcess::grabPassThisFrame() const {
    return m_grabPassThisFrame;
}

// A one-shot request: the next OnPreRender hands it to SetGrabPassEnabled and clears it, so an
// effect must ask again for every frame.
void RenderPostProcess::grabPassThisFrame(bool value) {
    m_grabPassThisFrame = value;
}

// The capture blit is part of the recorded buffer, so a new texture, or null to stop copying,
// needs a rebuild.
void RenderPostProcess::frameCapture(Engine::RenderTexture* value) {
    m_frameCapture = value;
    m_commandChanged = true;
}

bool RenderPostProcess::enableRenderToScreen() const {
    return m_enableRenderToScreen;
}

void RenderPostProcess::enableRenderToScreen(bool value) {
    m_enableRenderToScreen = value;
}

bool RenderPostProcess::needFlip() const {
    return postProcessUI || m_msaa > 1;
}

void RenderPostProcess::Awake() {
    m_camera = node()->GetComponent<Engine::Camera>();
    // The steps are made before the camera handlers are added, because OnPreRender and
    // BuildCommandBuffer use them without testing each one.
    m_radialBlur = new PostProcessRadialBlur();
    m_bloom = new PostProcessBloom();
    m_waterWave = new PostProcessWaterWave();
    m_distort = new PostProcessDistort();
    m_motionBlur = new PostProcessMotionBlur();
    m_motionBlur2 = new PostProcessMotionBlur2();
    if (CameraManager* rig = CameraManager::instance()) m_uiCamera = rig->uiCamera();
    // The quad exists only when the rig has a UI camera. It starts inactive: ToggleFBO shows it
    // while the scene is rendered off screen, and DeliverToScreen gives it its material.
    if (Engine::Camera* ui = m_uiCamera.Get()) {
        Engine::Ref<Engine::Node> quad(new Engine::Node("PostProcessDrawOnUICamera"));
        quad->transform()->SetParent(ui->transform(), false);
        quad->transform()->localPosition({0, 0, 10});
        if (int layer = Engine::Layers::NameToLayer("UI"); layer >= 0) quad->layer(layer);
        quad->SetActive(false);
        quad->AddComponent<Engine::MeshFilter>()->sharedMesh(CommandBufferEx::fullscreenTriangle());
        quad->AddComponent<Engine::MeshRenderer>();
        m_uiFullScreenDraw = quad;
    }
    if (Engine::Camera* camera = m_camera.Get()) {
        // The handlers hold a counted reference to the component, which in turn holds the
        // handlers. The cycle lasts until OnDestroyed removes and clears them.
        Engine::Ref<RenderPostProcess> self(this);
        m_preRender = [self](Engine::Camera* c) { self->OnPreRender(c); };
        m_postRender = [self](Engine::Camera* c) { self->OnPostRender(c); };
        camera->onPreRender.Add(m_preRender);
        camera->onPostRender.Add(m_postRender);
    }
}

void RenderPostProcess::Start() {
    Engine::Ref<RenderPostProcess> self(this);
    m_preCull = [self](Engine::Camera* c) { self->OnCameraPreCull(c); };
    Engine::Camera::AddPreCullHandler(m_preCull);
}

void RenderPostProcess::OnDestroyed() {
    // The handlers go first, so that no camera event reaches a half torn down component.
    if (m_preCull) Engine::Camera::RemovePreCullHandler(m_preCull);
    m_preCull = nullptr;
    if (Engine::Camera* camera = m_camera.Get()) {
        camera->onPreRender.Remove(m_preRender);
        camera->onPostRender.Remove(m_postRender);
    }
    m_preRender = m_postRender = nullptr;
    // Must run before the quad is destroyed below, since it hides the quad as well as taking the
    // target off the camera. It returns at once when already off.
    ToggleFBO(false, m_msaa, m_format, m_depthBits);
    ToggleDepthTexture(false, 16);
    if (m_context) {
        if (m_context->propertySheets) m_context->propertySheets->Release();
        Memory::DestroyNull(m_context->uberMaterial);
        m_context = nullptr;
    }
    Memory::DestroyNull(m_uiFullScreenDraw);
    for (auto& step : m_extendableSteps)
        if (step) step->Clear();
}

// Duplicates are not filtered: a step registered twice runs twice. Registering asks for no rebuild
// by itself; the step's commandChanged, read in Update, does that.
void RenderPostProcess::RegisterStep(PostProcessExtendableStep* step) {
    if (step) m_extendableSteps.emplace_back(step);
}

Engine::RenderTexture* RenderPostProcess::Temporary(int w, int h, int depth,
                                                    Engine::RenderTextureFormat format, int samples,
                                                    Engine::FilterMode filter,
                                                    const std::string& name) {
    // A temporary target has to go back through ReleaseTemporary, which ReleaseTargets does for
    // the ones kept in members.
    Engine::RenderTexture* t = Engine::RenderTexture::GetTemporary(w, h, depth, format, samples);
    t->filterMode(filter);
    t->name(name);
    return t;
}

bool RenderPostProcess::BlurNeedsScratch() const {
    return m_motionBlur2->enable || m_motionBlur->enable || m_radialBlur->enable;
}

void RenderPostProcess::ToggleFBO(bool on, int samples, Engine::RenderTextureFormat format,
                                  int depthBits) {
    // Only the switch and the sample count are compared. To apply a new size, format or depth with
    // the same samples, switch off first and then on.
    if (on == m_isFBOEnable && samples == m_msaa) return;
    // Switching on while on (another sample count) starts from nothing, so that no target of
    // the old configuration stays taken.
    if (on && m_isFBOEnable) ToggleFBO(false, m_msaa, m_format, m_depthBits);
    m_isFBOEnable = on;
    m_msaa = samples;
    m_format = format;
    m_depthBits = depthBits;
    Engine::Graphics::antiAliasing(postProcessUI ? 1 : samples);
    Engine::Camera* camera = m_camera.Get();
    Engine::Camera* ui = m_uiCamera.Get();
    if (on) {
        if (!camera) return;
        int maxSide = Engine::Graphics::maxTextureSize();
        // The product is cut to a whole number: a ratio of 0.5 on a height of 1125 gives 562. The
        // lower bound of 1 keeps a tiny ratio from asking for an empty target.
        int w = std::clamp(int(customRTRatio * float(camera->pixelWidth())), 1, maxSide);
        int h = std::clamp(int(customRTRatio * float(camera->pixelHeight())), 1, maxSide);
        m_colorRT = Temporary(w, h, depthBits, format, 1, Engine::FilterMode::Bilinear,
                              "Custom FBO Color depth" + std::to_string(depthBits));
        if (samples > 1)
            m_colorRTMSAA =
                Temporary(w, h, depthBits, format, samples, Engine::FilterMode::Bilinear,
                          qv::FormatN("Custom FBO Color MSAAx{0} depth{1}", samples, depthBits));
        else
            m_colorRTMSAA = m_colorRT;
        // This call can add only the scratch target, because no after-everything buffer exists
        // yet. The second call below, made once that buffer exists, adds the after-opaque one.
        EnsureBlurResources();
        ReleaseCommandBuffers();
        SetMainCameraTarget(m_colorRTMSAA.Get(), true);
        m_commandAfterEverything = new Engine::CommandBuffer();
        m_commandAfterEverything->name = "MainCameraCommand(AfterEverything)";
        if (ui) {
            // The scene no longer lands on the screen by itself, so the UI camera clears to a
            // colour and draws the quad. Switching off goes back to clearing depth only, which
            // keeps the scene already drawn under the UI.
            ui->clearFlags(Engine::CameraClearFlags::SolidColor);
            if (m_uiFullScreenDraw) m_uiFullScreenDraw->SetActive(true);
        }
        m_commandChanged = true;
        EnsureBlurResources();
        UpdateMSAAChoice(false);
        return;
    }
    // The camera lets go of the target before ReleaseTargets gives it back. m_colorRTMain is only
    // a second name for one of the targets, so it is cleared and not released.
    if (camera) camera->targetTexture(nullptr);
    m_colorRTMain = nullptr;
    ReleaseTargets();
    if (ui) {
        ui->clearFlags(Engine::CameraClearFlags::Depth);
        if (m_uiFullScreenDraw) m_uiFullScreenDraw->SetActive(false);
    }
    ReleaseCommandBuffers();
}

void RenderPostProcess::ReleaseTargets() {
    // With one sample both members name the same target; without this test it would be released
    // twice.
    if (m_colorRTMSAA && m_colorRTMSAA != m_colorRT)
        Engine::RenderTexture::ReleaseTemporary(m_colorRTMSAA.Get());
    if (m_colorRT) Engine::RenderTexture::ReleaseTemporary(m_colorRT.Get());
    if (m_colorRTTemp) Engine::RenderTexture::ReleaseTemporary(m_colorRTTemp.Get());
    m_colorRTMSAA = m_colorRT = m_colorRTTemp = nullptr;
}

// The scratch target and the after-opaque buffer follow the blurs that are enabled; a blur
// switched on while the targets exist gets them here at the latest.
void RenderPostProcess::EnsureBlurResources() {
    // This only adds: a blur switched off leaves its scratch target and buffer in place until
    // ReleaseTargets and ReleaseCommandBuffers run.
    if (!m_isFBOEnable || !m_colorRT) return;
    if (BlurNeedsScratch() && !m_colorRTTemp)
        m_colorRTTemp = Temporary(m_colorRT->width(), m_colorRT->height(), 0, m_format, 1,
                                  Engine::FilterMode::Bilinear, "Custom FBO Color Temp depth0 ");
    bool wantOpaque = m_motionBlur->enable || m_motionBlur2->enable;
    if (wantOpaque && !m_commandAfterForwardOpaque && m_commandAfterEverything) {
        m_commandAfterForwardOpaque = new Engine::CommandBuffer();
        m_commandAfterForwardOpaque->name = "MainCameraCommand(AfterForwardOpaque)";
        if (Engine::Camera* camera = m_camera.Get())
            camera->AddCommandBuffer(Engine::CameraEvent::AfterForwardOpaque,
                                     m_commandAfterForwardOpaque.Get());
    }
}

void RenderPostProcess::ReleaseCommandBuffers() {
    if (m_commandAfterEverything) m_commandAfterEverything->Clear();
    // Only the after-opaque buffer is attached to the camera, so only it must be detached before
    // its reference is dropped.
    if (m_commandAfterForwardOpaque) {
        if (Engine::Camera* camera = m_camera.Get())
            camera->RemoveCommandBuffer(Engine::CameraEvent::AfterForwardOpaque,
                                        m_commandAfterForwardOpaque.Get());
        m_commandAfterForwardOpaque->Clear();
    }
    m_commandAfterEverything = m_commandAfterForwardOpaque = nullptr;
}

void RenderPostProcess::SetMainCameraTarget(Engine::RenderTexture* target, bool forced) {
    // UpdateMSAAChoice comes here at every render, so an unchanged target has to stop here or the
    // buffer would be rebuilt each time.
    if (!forced && target && m_colorRTMain.Get() == target) return;
    m_colorRTMain = target;
    // A null target, as when off-screen rendering is off, clears the record but leaves the
    // camera's own target alone.
    if (!target) return;
    // Without a UI camera (or in the art editor) the target's buffers are given to the camera
    // rather than the texture; this engine has one way to do both.
    if (Engine::Camera* camera = m_camera.Get()) camera->targetTexture(target);
    m_commandChanged = true;
}

void RenderPostProcess::UpdateMSAAChoice(bool forced) {
    // Set again at every render because postProcessUI can change after ToggleFBO ran.
    if (m_msaa > 1) Engine::Graphics::antiAliasing(postProcessUI ? 1 : m_msaa);
    // A grab pass or an active motion blur moves the camera to the single-sampled target. With 4
    // samples, a grab request for one frame switches to m_colorRT and rebuilds; the next render
    // without a request switches back and rebuilds again. With 1 sample both names are the same
    // target and nothing changes.
    bool single = m_grabPassEnabled || m_motionBlur->active || m_motionBlur2->active;
    SetMainCameraTarget(single ? m_colorRT.Get() : m_colorRTMSAA.Get(), forced);
}

void RenderPostProcess::SetGrabPassEnabled(bool on) {
    // The flag starts out true, so the first render without a request passes this test and brings
    // the limits down to 300.
    if (on == m_grabPassEnabled) return;
    m_grabPassEnabled = on;
    ShaderManager::SetLimitShaderLOD("QV/EffectDistortionScreen", on ? 500 : 300);
    if (ShaderManager::HasShader("QV/EffectDistortionScreen2"))
        ShaderManager::SetLimitShaderLOD("QV/EffectDistortionScreen2", on ? 500 : 300);
}

void RenderPostProcess::ToggleBloom(bool on) {
    // An unchanged state returns early and so costs no rebuild; before Awake there is no step and
    // the call does nothing. The other toggles work the same way.
    if (!m_bloom || m_bloom->enable == on) return;
    m_bloom->enable = on;
    m_commandChanged = true;
}

void RenderPostProcess::ToggleRadialBlur(bool on) {
    if (!m_radialBlur || m_radialBlur->enable == on) return;
    m_radialBlur->enable = on;
    m_commandChanged = true;
}

void RenderPostProcess::ToggleMotionBlur(bool on) {
    if (!m_motionBlur || m_motionBlur->enable == on) return;
    // Besides the rebuild, this flag makes EnsureBlurResources add the scratch target and the
    // after-opaque buffer.
    m_motionBlur->enable = on;
    m_commandChanged = true;
}

void RenderPostProcess::ToggleMotionBlur2(bool on) {
    if (!m_motionBlur2 || m_motionBlur2->enable == on) return;
    m_motionBlur2->enable = on;
    m_commandChanged = true;
}

void RenderPostProcess::ApplyRadialBlur(float range, float shape, float alpha) {
    if (m_radialBlur) m_radialBlur->Apply(range, shape, alpha);
}

void RenderPostProcess::ApplyWaterWave(bool on, float duration, Engine::Callback<void()> callback) {
    // The keyword goes onto the uber material, which exists only after the first OnPreRender has
    // made the context. An earlier call returns without keeping the callback; ApplyDistort has the
    // same condition.
    if (!m_waterWave || !m_context) return;
    ShaderManager::SetKeywordEnabled(ShaderKeywords::WATERWAVE, on, m_context->uberMaterial.Get());
    m_waterWave->EnabelEffect(on, duration, std::move(callback));
}

void RenderPostProcess::ApplyDistort(bool on, float timeFactor, float strength, float blurSize) {
    if (!m_distort || !m_context) return;
    ShaderManager::SetKeywordEnabled(ShaderKeywords::DISTORT, on, m_context->uberMaterial.Get());
    m_distort->EnabelEffect(on, timeFactor, strength, blurSize);
    m_commandChanged = true;
}

void RenderPostProcess::RunStepCallback(const char* point, const std::function<void()>& call) {
    // A failing script step is logged and passed over, so that the rebuild is finished and the
    // frame keeps its picture.
    try {
        call();
    } catch (const std::exception& e) {
        qv::LogError(qv::FormatN("RenderPostProcess {0}: {1}", point, e.what()));
    }
}

void RenderPostProcess::Update() {
    if (!m_isFBOEnable) return;
    if (m_waterWave && m_waterWave->enable) m_waterWave->Update();
    // The loops run over a copy, since a script's callback may register another step and so move
    // the vector's contents.
    auto steps = m_extendableSteps;
    for (auto& step : steps) {
        if (!step) continue;
        // The step's flag is taken over and cleared before its Update runs. A change the step
        // raises inside Update therefore survives and is picked up at the next Update.
        m_commandChanged = m_commandChanged || step->commandChanged;
        step->commandChanged = false;
        RunStepCallback("Update", [&] { step->Update(); });
    }
}

void RenderPostProcess::OnPreRender([[maybe_unused]] Engine::Camera* camera) {
    if (!m_context) {
        // The context is kept only once its material exists: a missing uber shader fails here
        // at every render rather than leaving a half-made context.
        Engine::Ref<Engine::Material> uber = ShaderManager::CreateMaterial(kUberShader);
        if (!uber) return;
        uber->renderQueue(10);
        m_context = new PostProcessRenderContext();
        m_context->camera = m_camera;
        m_context->propertySheets = new PropertySheetFactory();
        m_context->uberMaterial = uber;
    }
    if (!m_radialBlur) return;
    // The order matters: UpdateMSAAChoice reads the blurs' active flags and the grab pass state,
    // so it follows them. It can raise m_commandChanged by switching targets, so it comes before
    // the rebuild test.
    m_motionBlur->Update(m_context.Get());
    m_motionBlur2->Update(m_context.Get());
    SetGrabPassEnabled(m_grabPassThisFrame);
    m_grabPassThisFrame = false;
    UpdateMSAAChoice(false);
    bool rebuild = m_commandChanged || (m_radialBlur->enable && m_radialBlur->needRebuildCommand) ||
                   (m_motionBlur->enable && m_motionBlur->needRebuildCommand) ||
                   (m_motionBlur2->enable && m_motionBlur2->needRebuildCommand);
    if (!rebuild) return;
    // Cleared before the build, so that a change raised while the steps record leads to another
    // rebuild at the next render.
    m_commandChanged = false;
    BuildCommandBuffer();
}

void RenderPostProcess::OnPostRender([[maybe_unused]] Engine::Camera* camera) {
    // The after-everything buffer is not attached to the camera but run by hand here, on frames
    // with and without a rebuild. Without targets nothing runs.
    if (m_colorRT && m_commandAfterEverything)
        Engine::Graphics::ExecuteCommandBuffer(m_commandAfterEverything.Get());
}

void RenderPostProcess::BuildCommandBuffer() {
    if (!m_isFBOEnable || !m_context || !m_colorRT) return;
    EnsureBlurResources();
    auto* cmd = m_commandAfterEverything.Get();
    if (!cmd) return;
    cmd->Clear();
    if (m_commandAfterForwardOpaque) m_commandAfterForwardOpaque->Clear();
    CommandBufferEx::SetRenderTargetWithLoadStoreAction(
        cmd, m_colorRTMain.Get(), Engine::RenderBufferLoadAction::DontCare,
        Engine::RenderBufferStoreAction::Store, m_colorRTMain.Get(),
        Engine::RenderBufferLoadAction::DontCare, Engine::RenderBufferStoreAction::DontCare);
    // The context is refilled at each rebuild: targets and buffers may have been replaced, and
    // steps of the last rebuild may have swapped source and destination.
    PostProcessRenderContext* ctx = m_context.Get();
    ctx->width = m_colorRT->width();
    ctx->height = m_colorRT->height();
    ctx->format = m_colorRT->format();
    ctx->commandAfterEverything = m_commandAfterEverything;
    ctx->commandAfterForwardOpaque = m_commandAfterForwardOpaque;
    ctx->source = Engine::RenderTargetIdentifier(m_colorRTMain.Get());
    ctx->destination = m_colorRTTemp ? Engine::RenderTargetIdentifier(m_colorRTTemp.Get())
                                     : Engine::RenderTargetIdentifier(0);
    m_motionBlur->Render(ctx);
    m_motionBlur2->Render(ctx);
    // One copy serves the three script points below, so a step registered during this build first
    // takes part in the next one.
    auto steps = m_extendableSteps;
    for (auto& s : steps)
        if (s) RunStepCallback("RenderBeforeRadialBlur", [&] { s->RenderBeforeRadialBlur(ctx); });
    m_radialBlur->Render(ctx);
    for (auto& s : steps)
        if (s) RunStepCallback("RenderBeforeBloom", [&] { s->RenderBeforeBloom(ctx); });
    m_bloom->Render(ctx, ShaderIDs::BloomTex);
    for (auto& s : steps)
        if (s) RunStepCallback("RenderAfterBloom", [&] { s->RenderAfterBloom(ctx); });
    m_distort->Render(ctx);
    DeliverToScreen(ctx);
    Engine::Material* uber = ctx->uberMaterial.Get();
    // Recorded even when enableRenderToScreen is off, because DeliverToScreen then just returns.
    if (m_frameCapture) {
        SetKeyword(ShaderKeywords::QV_SWAP_Y, true);
        ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER_SWAP_Y, true, uber);
        cmd->BeginSample("Capture");
        cmd->SetGlobalTexture(ShaderIDs::UIUberTex, ctx->source);
        CommandBufferEx::BlitFullscreenTriangle(cmd, ctx->source, m_frameCapture.Get(), uber,
                                                false);
        cmd->EndSample("Capture");
    }
    // The releases are recorded last, so the blits above can still read a listed target. The list
    // is then emptied, or the next rebuild would release these ids a second time.
    for (int id : ctx->delayReleaseNameIDList) cmd->ReleaseTemporaryRT(id);
    ctx->delayReleaseNameIDList.clear();
}

void RenderPostProcess::DeliverToScreen(PostProcessRenderContext* ctx) {
    auto* cmd = ctx->commandAfterEverything.Get();
    Engine::Material* uber = ctx->uberMaterial.Get();
    Engine::MeshRenderer* quad =
        m_uiFullScreenDraw ? m_uiFullScreenDraw->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!m_enableRenderToScreen) {
        // The renderer keeps its state between rebuilds; left enabled, it would go on being drawn
        // by the UI camera.
        if (quad) quad->enabled(false);
        return;
    }
    // Drawn by the UI camera only while that camera is live; otherwise the chain blits itself.
    if (quad && m_uiFullScreenDraw->activeInHierarchy()) {
        if (needFlip()) {
            SetKeyword(ShaderKeywords::QV_SWAP_Y, true);
            ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER_SWAP_Y, true, uber);
        } else {
            SetKeyword(ShaderKeywords::QV_SWAP_Y, false);
            ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER_SWAP_Y, false, uber);
            ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER, true, uber);
        }
        // Nothing is drawn here. The buffer only publishes the image under UIUberTex, and the UI
        // camera draws the quad with the uber material.
        cmd->SetGlobalTexture(ShaderIDs::UIUberTex, ctx->source);
        quad->sharedMaterial(uber);
        quad->enabled(true);
        return;
    }
    // The shared uber material may still carry keywords from an earlier delivery through the quad
    // or from a capture, so they are reset before the blit.
    SetKeyword(ShaderKeywords::QV_SWAP_Y, false);
    ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER_SWAP_Y, false, uber);
    ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER, false, uber);
    cmd->BeginSample("Uber");
    CommandBufferEx::BlitFullscreenTriangle(cmd, ctx->source, Engine::RenderTargetIdentifier(),
                                            uber, false);
    cmd->EndSample("Uber");
}

}  // namespace QVGame
