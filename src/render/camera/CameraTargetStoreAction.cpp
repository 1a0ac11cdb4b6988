/*
 * Once its camera has rendered, runs the custom action or, without one, makes the target texture
 * active and then leaves none active. Awake subscribes to the camera's onPostRender and
 * OnDestroyed unsubscribes.
 */
#include "render/camera/CameraTargetStoreAction.h"

#include "base/Error.h"
#include "scene/Node.h"

namespace QVGame {

CameraTargetStoreAction::CameraTargetStoreAction() = default;
CameraTargetStoreAction::~CameraTargetStoreAction() = default;

CameraTargetStoreAction* CameraTargetStoreAction::GetOrCreate(Engine::Node* node) {
    if (!node) throw Engine::ArgumentError("CameraTargetStoreAction.GetOrCreate: node is null");
    return node->GetOrAddComponent<CameraTargetStoreAction>();
}

Engine::RenderTexture* CameraTargetStoreAction::targetTexture() const {
    return m_targetTexture.Get();
}

void CameraTargetStoreAction::targetTexture(Engine::RenderTexture* value) {
    m_targetTexture = value;
}

Engine::Callback<void()> CameraTargetStoreAction::custom() const {
    return m_custom;
}

void CameraTargetStoreAction::custom(Engine::Callback<void()> value) {
    m_custom = std::move(value);
}

// Without a camera on the node there is nothing to subscribe to, and the component stays idle.
void CameraTargetStoreAction::Awake() {
    m_camera = node()->GetComponent<Engine::Camera>();
    if (!m_camera) return;
    Engine::Ref<CameraTargetStoreAction> self(this);
    // Kept in m_handler because OnDestroyed has to pass the same callback to Remove. The callback
    // holds a Ref to this component, so clearing m_handler there also ends that self-reference.
    m_handler = [self](Engine::Camera* camera) { self->OnPostRender(camera); };
    m_camera->onPostRender.Add(m_handler);
}

void CameraTargetStoreAction::OnDestroyed() {
    if (m_camera) m_camera->onPostRender.Remove(m_handler);
    m_handler = nullptr;
}

void CameraTargetStoreAction::OnPostRender([[maybe_unused]] Engine::Camera* camera) {
    // The subscription outlasts disabling, so the enabled state is checked on each call.
    if (!isActiveAndEnabled()) return;
    if (m_custom) {
        m_custom();
        return;
    }
    Engine::RenderTexture* target = m_targetTexture.Get();
    if (!target) return;
    // The device keeps every target's contents, so there is nothing to give back; the target
    // is made active and released again as a camera of a tiled device would do it.
    Engine::RenderTexture::active(target);
    Engine::RenderTexture::active(nullptr);
}

}  // namespace QVGame
