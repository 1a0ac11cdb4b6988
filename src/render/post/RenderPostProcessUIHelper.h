#pragma once
// The work of the UI camera's bloom. While it is on, the UI camera renders into a multisampled
// target of the screen's size, and after it renders a command buffer blooms that image and
// draws it to the screen through the UI uber shader. Switching tells the scene chain (its
// output is then sampled from the UI target, so it flips and keeps one sample) and reapplies
// the post-processing settings at the next update; the target is remade at the next UI render
// after a switch or a new screen size. The target is destroyed, never pooled.
#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "render/post/PostProcessRenderContext.h"
#include "render/steps/PostProcessBloom.h"

namespace QVGame {

class RenderPostProcessUIHelper : public Engine::RefCounted {
public:
    RenderPostProcessUIHelper();
    ~RenderPostProcessUIHelper() override;

    int m_msaa = 2;
    bool m_isBloomEnabled = false;
    bool m_updateDirty = false;
    bool m_commandChanged = false;
    Engine::Ref<Engine::Camera> m_uiCamera;
    Engine::Ref<Engine::Material> m_material;
    Engine::Ref<PostProcessBloom> m_bloom;
    Engine::Ref<PostProcessRenderContext> m_context;
    Engine::Ref<Engine::CommandBuffer> m_commandAfterEverything;
    Engine::Ref<Engine::RenderTexture> m_finalRT, m_finalRT_MSAA;
    int m_lastWidth = 0, m_lastHeight = 0;

    // Changes only on a device that renders to a floating-point format.
    QV_PROPERTY bool isBloomEnabled() const;
    QV_PROPERTY void isBloomEnabled(bool value);

    void Start();
    void Update();
    void OnPreRender();
    void OnPostRender();
    void OnDestroy();
    void ReleaseTargetCamera();
    void ResetCommand();
    void CreateContext();
    void CheckCommandChanged();
    void ReleaseRT();
    void CreateRenderTexture();
};

}  // namespace QVGame
