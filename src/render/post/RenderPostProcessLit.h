#pragma once
// The UI-scene camera's capture: while scripts give it a capture texture, the camera renders
// into an off-screen target of the capture's size, bloom may apply, and the uber pass copies
// the result into the capture. Around that render it lights the scene with the UI map root and
// then restores the main one. Without a capture texture it does nothing.
#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/RenderTexture.h"
#include "render/post/PostProcessRenderContext.h"
#include "render/steps/PostProcessBloom.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class RenderPostProcessLit : public Engine::Component {
public:
    RenderPostProcessLit();
    ~RenderPostProcessLit() override;

    static RenderPostProcessLit* GetOrCreate(Engine::Node* node);
    // A new texture remakes the target at its size; none stops the capture.
    QV_PROPERTY void frameCapture(Engine::RenderTexture* value);
    // The colour format of a target already made stays until the capture is set again.
    void ToggleBloom(bool on);
    // The samples of the next target.
    void ToggleMSAA(int samples);
    // Recorded only: this chain has no depth pre-pass.
    void ToggleDepthTexture(bool on, int depthBits);
    // No depth camera is ever given to this chain, so these change nothing.
    void SetDirty();
    void CheckRedrawDepthTexture();

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void UpdateFBO(bool on);
    void Rebuild();
    void ReleaseContext();
    void OnPreRender(Engine::Camera* camera);
    void OnPostRender(Engine::Camera* camera);

    Engine::Ref<Engine::Camera> m_cameraUI;
    Engine::Ref<PostProcessBloom> m_bloom;
    Engine::Ref<Engine::RenderTexture> m_frameCapture, m_colorRT;
    bool m_isFBOEnable = false;
    int m_msaa = 0;
    Engine::Ref<Engine::CommandBuffer> m_commandAfterEverything;
    Engine::Ref<PostProcessRenderContext> m_context;
    bool m_commandChanged = false;
    bool m_isDepthTextureEnabled = false;
    int m_depthTextureDepth = 16;
    Engine::Callback<void(Engine::Camera*)> m_preRender, m_postRender;
};

}  // namespace QVGame
