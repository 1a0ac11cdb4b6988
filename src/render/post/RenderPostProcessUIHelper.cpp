/*
 * A switch of the bloom only sets a flag. The next Update passes it to the scene chain and
 * reapplies the settings, and the following pre-render remakes the target and records the command
 * buffer, which is executed after each render. Two flags carry this: m_updateDirty for the
 * settings and m_commandChanged for the recording. A changed screen size raises only the second.
 * Start must come before the render steps, as it supplies the camera and the material.
 */
#include "render/post/RenderPostProcessUIHelper.h"

#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"
#include "render/post/CommandBufferEx.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

// The bloom step is made at once, so that scripts may call the steps in any order.
RenderPostProcessUIHelper::RenderPostProcessUIHelper() : m_bloom(new PostProcessBloom()) {}
RenderPostProcessUIHelper::~RenderPostProcessUIHelper() = default;

bool RenderPostProcessUIHelper::isBloomEnabled() const {
    return m_isBloomEnabled;
}

void RenderPostProcessUIHelper::isBloomEnabled(bool value) {
    // Equal formats mean there is no separate HDR format for bloom, so the call is ignored,
    // whichever value is asked for.
    if (PostProcessManager::supportHDRFormat() == PostProcessManager::supportLDRFormat()) return;
    if (value == m_isBloomEnabled) return;
    m_isBloomEnabled = value;
    m_updateDirty = true;
}

// Without a camera rig m_uiCamera stays null, which the later steps test for.
void RenderPostProcessUIHelper::Start() {
    if (CameraManager* rig = CameraManager::instance()) m_uiCamera = rig->uiCamera();
    m_material = ShaderManager::CreateMaterial("Hidden/QV/PostProcess/UIUber");
}

// A switch is handled alone and returns early. It marks the commands itself, so the size test is
// not needed in that frame.
void RenderPostProcessUIHelper::Update() {
    if (m_updateDirty) {
        m_updateDirty = false;
        PostProcessManager* settings = PostProcessManager::instance();
        if (RenderPostProcess* scene = settings->renderPostProcess())
            scene->postProcessUI = m_isBloomEnabled;
        if (Engine::Camera* ui = m_uiCamera.Get()) ui->allowMSAA(false);
        m_commandChanged = true;
        settings->ApplyChange();
        return;
    }
    // The last size starts at 0x0, so the first comparison on a real screen already asks for a
    // recording. CreateRenderTexture stores the new size, which ends the requests.
    if (Engine::Graphics::screenWidth() != m_lastWidth ||
        Engine::Graphics::screenHeight() != m_lastHeight)
        m_commandChanged = true;
}

void RenderPostProcessUIHelper::OnPreRender() {
    // With bloom off the camera goes back to its default target, and the buffer is emptied so that
    // OnPostRender replays no old bloom.
    if (!m_isBloomEnabled) {
        ReleaseTargetCamera();
        ResetCommand();
        return;
    }
    // An unchanged setup keeps its target and recording, and OnPostRender runs the same commands
    // again.
    if (!m_commandChanged) return;
    CreateContext();
    CheckCommandChanged();
}

void RenderPostProcessUIHelper::OnPostRender() {
    if (m_commandAfterEverything)
        Engine::Graphics::ExecuteCommandBuffer(m_commandAfterEverything.Get());
}

void RenderPostProcessUIHelper::OnDestroy() {
    ReleaseRT();
    if (m_commandAfterEverything) m_commandAfterEverything->Clear();
    m_commandAfterEverything = nullptr;
    if (m_context) {
        if (m_context->propertySheets) m_context->propertySheets->Release();
        Memory::DestroyNull(m_context->uberMaterial);
        m_context = nullptr;
    }
    ReleaseTargetCamera();
    // The manager may already be gone at shutdown, so it is tested here. The scene chain must
    // learn that its image no longer passes through a UI target.
    if (PostProcessManager* settings = PostProcessManager::instance())
        if (RenderPostProcess* scene = settings->renderPostProcess()) scene->postProcessUI = false;
    if (Engine::Camera* ui = m_uiCamera.Get()) ui->allowMSAA(true);
}

void RenderPostProcessUIHelper::ReleaseTargetCamera() {
    if (Engine::Camera* ui = m_uiCamera.Get()) ui->targetTexture(nullptr);
}

// The buffer object is made once and then reused empty. This also clears the change flag, so a
// caller has to test the flag first.
void RenderPostProcessUIHelper::ResetCommand() {
    if (!m_commandAfterEverything) {
        m_commandAfterEverything = new Engine::CommandBuffer();
        m_commandAfterEverything->name = "PostProcessUICamera(AfterEverything)";
    }
    m_commandChanged = false;
    m_commandAfterEverything->Clear();
}

// The context outlives re-recordings and is dropped in OnDestroy. CheckCommandChanged refreshes
// its size, format, source and material.
void RenderPostProcessUIHelper::CreateContext() {
    if (m_context) return;
    m_context = new PostProcessRenderContext();
    m_context->camera = m_uiCamera;
    m_context->propertySheets = new PropertySheetFactory();
    m_context->uberMaterial = m_material;
}

// The order matters: the target is made before the context reads its size and format, and the
// draws are recorded after CreateRenderTexture, which empties the buffer.
void RenderPostProcessUIHelper::CheckCommandChanged() {
    if (!m_commandChanged) return;
    CreateContext();
    ResetCommand();
    ReleaseRT();
    CreateRenderTexture();
    PostProcessRenderContext* ctx = m_context.Get();
    ctx->commandAfterEverything = m_commandAfterEverything;
    ctx->commandAfterForwardOpaque = nullptr;
    ctx->width = m_finalRT->width();
    ctx->height = m_finalRT->height();
    ctx->format = m_finalRT->format();
    ctx->source = Engine::RenderTargetIdentifier(m_finalRT_MSAA.Get());
    ctx->uberMaterial = m_material;
    auto* cmd = m_commandAfterEverything.Get();
    if (!m_bloom) m_bloom = new PostProcessBloom();
    m_bloom->enable = m_isBloomEnabled;
    // Bloom is recorded before the final draw, whose shader can then read the result from
    // BloomTex2.
    if (m_bloom->enable) m_bloom->Render(ctx, ShaderIDs::BloomTex2);
    CommandBufferEx::BlitFullscreenTriangle(cmd, m_finalRT_MSAA.Get(),
                                            Engine::BuiltinRenderTextureType::CameraTarget,
                                            m_material.Get(), false);
    // Temporaries of the bloom step are released at the end of the buffer, after the final draw,
    // and the list is emptied for the next recording.
    for (int id : ctx->delayReleaseNameIDList) cmd->ReleaseTemporaryRT(id);
    ctx->delayReleaseNameIDList.clear();
}

// Both members refer to one texture, so one destroy is enough, and both are cleared so that
// neither keeps a dead target.
void RenderPostProcessUIHelper::ReleaseRT() {
    if (m_finalRT) Engine::Object::DestroyImmediate(m_finalRT.Get());
    m_finalRT = m_finalRT_MSAA = nullptr;
}

// Can be called on its own: it frees the previous target and empties the buffer before making the
// new ones. The size is stored first, as Update compares the screen against it.
void RenderPostProcessUIHelper::CreateRenderTexture() {
    m_lastWidth = Engine::Graphics::screenWidth();
    m_lastHeight = Engine::Graphics::screenHeight();
    auto format = m_isBloomEnabled ? PostProcessManager::supportHDRFormat()
                                   : PostProcessManager::supportLDRFormat();
    ReleaseRT();
    ResetCommand();
    Engine::Ref<Engine::RenderTexture> target(
        new Engine::RenderTexture(m_lastWidth, m_lastHeight, 24, format));
    target->antiAliasing(m_msaa);
    target->name("UICamera RenderTexture");
    target->filterMode(Engine::FilterMode::Point);
    m_finalRT = m_finalRT_MSAA = target;
    if (Engine::Camera* ui = m_uiCamera.Get()) ui->targetTexture(target.Get());
    // These are the first commands in the emptied buffer, so the target and its global texture are
    // set before bloom and the final draw.
    m_commandAfterEverything->SetRenderTarget(target.Get(),
                                              Engine::RenderBufferLoadAction::DontCare,
                                              Engine::RenderBufferStoreAction::Store);
    m_commandAfterEverything->SetGlobalTexture(ShaderIDs::UIUberTex2, target.Get());
}

}  // namespace QVGame
