/*
 * Setting a capture texture builds a colour target and an empty command buffer and marks the
 * commands as changed. The camera's pre-render callback then makes the shared context if needed
 * and records bloom and the copy, and its post-render callback executes the recording. Recording
 * happens only after a change, while execution happens on each render that has a target. A null
 * m_colorRT is the sign that capturing is off, and both callbacks return on it.
 */
#include "render/post/RenderPostProcessLit.h"

#include "base/Error.h"
#include "base/Format.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "maps/MapRootInfo.h"
#include "render/post/CommandBufferEx.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderKeywords.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

RenderPostProcessLit::RenderPostProcessLit() = default;
RenderPostProcessLit::~RenderPostProcessLit() = default;

// Returns the component already on the node or adds one, so repeated calls share one chain. A null
// node throws.
RenderPostProcessLit* RenderPostProcessLit::GetOrCreate(Engine::Node* node) {
    if (!node) throw Engine::ArgumentError("RenderPostProcessLit.GetOrCreate: node is null");
    return node->GetOrAddComponent<RenderPostProcessLit>();
}

void RenderPostProcessLit::Awake() {
    m_cameraUI = node()->GetComponent<Engine::Camera>();
    m_bloom = new PostProcessBloom();
    if (Engine::Camera* camera = m_cameraUI.Get()) {
        // The callbacks hold a Ref to this component while the component stores the callbacks.
        // OnDestroyed has to remove and clear them to break that circle.
        Engine::Ref<RenderPostProcessLit> self(this);
        m_preRender = [self](Engine::Camera* c) { self->OnPreRender(c); };
        m_postRender = [self](Engine::Camera* c) { self->OnPostRender(c); };
        camera->onPreRender.Add(m_preRender);
        camera->onPostRender.Add(m_postRender);
    }
}

// The callbacks go first, so no render can reach the target or the context while they are
// released.
void RenderPostProcessLit::OnDestroyed() {
    if (Engine::Camera* camera = m_cameraUI.Get()) {
        camera->onPreRender.Remove(m_preRender);
        camera->onPostRender.Remove(m_postRender);
    }
    m_preRender = m_postRender = nullptr;
    UpdateFBO(false);
    ReleaseContext();
}

// Also used in the middle of a run, when the uber material is gone. OnPreRender then builds a
// fresh context.
void RenderPostProcessLit::ReleaseContext() {
    if (!m_context) return;
    if (m_context->propertySheets) m_context->propertySheets->Release();
    Memory::DestroyNull(m_context->uberMaterial);
    m_context = nullptr;
}

void RenderPostProcessLit::frameCapture(Engine::RenderTexture* value) {
    // An equal pointer is not enough to skip the work: a held texture that no longer tests true is
    // treated as new, even at the same address. Setting null twice does nothing.
    if (m_frameCapture.Raw() == value && (!value || m_frameCapture)) return;
    m_frameCapture = value;
    // UpdateFBO ignores a call that repeats its state, so the target is switched off first to have
    // it remade at the new texture's size. With null it stays off.
    UpdateFBO(false);
    if (value) UpdateFBO(true);
    m_commandChanged = true;
}

// m_bloom is made in Awake, which must have run. The recorded commands depend on the switch, so
// they are recorded again before the next render.
void RenderPostProcessLit::ToggleBloom(bool on) {
    if (m_bloom->enable == on) return;
    m_bloom->enable = on;
    m_commandChanged = true;
}

void RenderPostProcessLit::ToggleMSAA(int samples) {
    m_msaa = samples;
}

void RenderPostProcessLit::ToggleDepthTexture(bool on, int depthBits) {
    m_isDepthTextureEnabled = on;
    m_depthTextureDepth = depthBits;
}

void RenderPostProcessLit::SetDirty() {}

void RenderPostProcessLit::CheckRedrawDepthTexture() {}

// Switching on makes the target, points the camera at it and prepares an empty command buffer,
// which Rebuild fills later. Switching off undoes this in an order that detaches the camera first.
void RenderPostProcessLit::UpdateFBO(bool on) {
    if (on == m_isFBOEnable) return;
    // Set before the camera and capture are tested, so the flag may be on without a target. The
    // render callbacks therefore test m_colorRT instead.
    m_isFBOEnable = on;
    Engine::Camera* camera = m_cameraUI.Get();
    if (on) {
        Engine::RenderTexture* capture = m_frameCapture.Get();
        if (!camera || !capture) return;
        auto format = m_bloom->enable ? PostProcessManager::supportHDRFormat()
                                      : PostProcessManager::supportLDRFormat();
        // Values of 1 or less, including the initial 0, mean a single sample, while 4 gives four
        // samples and a name with "MSAAx4 depth32".
        int samples = m_msaa > 1 ? m_msaa : 1;
        m_colorRT = Engine::RenderTexture::GetTemporary(capture->width(), capture->height(), 32,
                                                        format, samples);
        m_colorRT->filterMode(Engine::FilterMode::Bilinear);
        m_colorRT->name(samples > 1
                            ? qv::FormatN("Custom FBO UI Color MSAAx{0} depth{1}", samples, 32)
                            : std::string("Custom FBO UI Color depth32"));
        if (m_commandAfterEverything) m_commandAfterEverything->Clear();
        camera->targetTexture(m_colorRT.Get());
        m_commandAfterEverything = new Engine::CommandBuffer();
        m_commandAfterEverything->name = "MainCameraCommand(AfterEverything)";
        m_commandChanged = true;
        return;
    }
    // The camera must stop drawing into the target before the pool can hand it to someone else.
    if (camera) camera->targetTexture(nullptr);
    if (m_colorRT) Engine::RenderTexture::ReleaseTemporary(m_colorRT.Get());
    m_colorRT = nullptr;
    if (m_commandAfterEverything) m_commandAfterEverything->Clear();
    m_commandAfterEverything = nullptr;
}

void RenderPostProcessLit::OnPreRender([[maybe_unused]] Engine::Camera* camera) {
    if (!m_colorRT) return;
    // A restart unloads the shaders and destroys the materials made from them, so a context
    // whose uber material is gone is made again from the registry.
    if (m_context && (!m_context->uberMaterial || !m_context->uberMaterial->shader()))
        ReleaseContext();
    if (!m_context) {
        Engine::Ref<Engine::Material> uber =
            ShaderManager::CreateMaterial("Hidden/QV/PostProcess/Uber");
        // Without the shader the change flag stays as it was, and the next render tries again.
        if (!uber) return;
        uber->renderQueue(10);
        m_context = new PostProcessRenderContext();
        m_context->camera = m_cameraUI;
        m_context->propertySheets = new PropertySheetFactory();
        m_context->uberMaterial = uber;
        // Commands recorded earlier refer to the old material and sheets, so a new context needs a
        // new recording.
        m_commandChanged = true;
    }
    if (m_commandChanged) {
        m_commandChanged = false;
        Rebuild();
    }
    // Applied on each render, not only after a change, because OnPostRender puts the main map root
    // back each time.
    if (MapRootInfo* ui = MapRootInfo::activeMapRootInfoUI()) ui->Apply();
}

// Runs after the UI scene is drawn into the target, so bloom and the copy read a finished image.
void RenderPostProcessLit::OnPostRender([[maybe_unused]] Engine::Camera* camera) {
    if (!m_colorRT) return;
    if (m_commandAfterEverything)
        Engine::Graphics::ExecuteCommandBuffer(m_commandAfterEverything.Get());
    if (MapRootInfo* main = MapRootInfo::activeMapRootInfo()) main->Apply();
}

// Uses m_context without a test, so it has to be called after OnPreRender has made one.
void RenderPostProcessLit::Rebuild() {
    if (!m_isFBOEnable || !m_colorRT || !m_commandAfterEverything) return;
    auto* cmd = m_commandAfterEverything.Get();
    cmd->Clear();
    CommandBufferEx::SetRenderTargetWithLoadStoreAction(
        cmd, m_colorRT.Get(), Engine::RenderBufferLoadAction::DontCare,
        Engine::RenderBufferStoreAction::Store, m_colorRT.Get(),
        Engine::RenderBufferLoadAction::DontCare, Engine::RenderBufferStoreAction::DontCare);
    PostProcessRenderContext* ctx = m_context.Get();
    ctx->commandAfterEverything = m_commandAfterEverything;
    ctx->commandAfterForwardOpaque = nullptr;
    // Size and format come from the target rather than the screen, since the capture may have any
    // size.
    ctx->width = m_colorRT->width();
    ctx->height = m_colorRT->height();
    ctx->format = m_colorRT->format();
    ctx->source = Engine::RenderTargetIdentifier(m_colorRT.Get());
    ctx->destination = Engine::RenderTargetIdentifier(0);
    m_bloom->Render(ctx, ShaderIDs::BloomTex);
    // The capture can vanish between setting and recording, in which case no copy is recorded.
    if (Engine::RenderTexture* capture = m_frameCapture.Get()) {
        Engine::Material* uber = ctx->uberMaterial.Get();
        ShaderManager::SetKeywordEnabled(ShaderKeywords::QV_SWAP_Y, true);
        ShaderManager::SetKeywordEnabled(ShaderKeywords::IS_UI_UBER_SWAP_Y, true, uber);
        cmd->BeginSample("Capture");
        cmd->SetGlobalTexture(ShaderIDs::UIUberTex, ctx->source);
        CommandBufferEx::BlitFullscreenTriangle(cmd, ctx->source, capture, uber, false);
        cmd->EndSample("Capture");
    }
    // The releases are recorded last, after the draws that may read these temporaries. The list is
    // then emptied so that the next recording does not release the same ids again.
    for (int id : ctx->delayReleaseNameIDList) cmd->ReleaseTemporaryRT(id);
    ctx->delayReleaseNameIDList.clear();
}

}  // namespace QVGame
