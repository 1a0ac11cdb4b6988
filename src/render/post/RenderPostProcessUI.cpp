/*
 * Start finds the UI camera through the helper and hooks the helper's two render steps to it,
 * Update passes on the frame, and OnDestroyed unhooks them before the helper frees its resources.
 */
#include "render/post/RenderPostProcessUI.h"

#include "scene/Node.h"

namespace QVGame {
namespace {

bool s_hasUIPostProcess = false;

}  // namespace

RenderPostProcessUI::RenderPostProcessUI() : m_helper(new RenderPostProcessUIHelper()) {}
RenderPostProcessUI::~RenderPostProcessUI() = default;

bool RenderPostProcessUI::hasUIPostProcess() {
    return s_hasUIPostProcess;
}

RenderPostProcessUIHelper* RenderPostProcessUI::helper() const {
    return m_helper.Get();
}

bool RenderPostProcessUI::isBloomEnabled() const {
    return m_helper->isBloomEnabled();
}

void RenderPostProcessUI::isBloomEnabled(bool value) {
    m_helper->isBloomEnabled(value);
}

void RenderPostProcessUI::Start() {
    s_hasUIPostProcess = true;
    m_helper->Start();
    // The helper looks up the camera in its own Start, so this copy has to come after that call.
    m_camera = m_helper->m_uiCamera;
    if (Engine::Camera* camera = m_camera.Get()) {
        // The callbacks capture the helper rather than this component, so they hold the object
        // they call.
        Engine::Ref<RenderPostProcessUIHelper> helper = m_helper;
        m_preRender = [helper](Engine::Camera*) { helper->OnPreRender(); };
        m_postRender = [helper](Engine::Camera*) { helper->OnPostRender(); };
        camera->onPreRender.Add(m_preRender);
        camera->onPostRender.Add(m_postRender);
    }
}

void RenderPostProcessUI::Update() {
    m_helper->Update();
}

void RenderPostProcessUI::OnDestroyed() {
    s_hasUIPostProcess = false;
    // Unhooked first, so that no render reaches the helper after its target and context are gone.
    if (Engine::Camera* camera = m_camera.Get()) {
        camera->onPreRender.Remove(m_preRender);
        camera->onPostRender.Remove(m_postRender);
    }
    m_preRender = m_postRender = nullptr;
    m_helper->OnDestroy();
}

}  // namespace QVGame
