/*
 * Gives other code one shared camera rig: its nodes and cameras, the parent that the scene and
 * blur cameras hang from, and which of those two is active. Awake publishes the rig, and instance
 * returns null until then. The getters hand out plain pointers that can be null, so callers check
 * them. A missing camera is mostly passed over, but SwitchToBlurCamera raises an error.
 */
#include "render/camera/CameraManager.h"

#include "base/Error.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

// Holds a reference, so the published rig stays alive until a later Awake puts another in its
// place.
Engine::Ref<CameraManager> s_instance;

}  // namespace

CameraManager* CameraManager::instance() {
    return s_instance.Get();
}

Engine::Transform* CameraManager::sceneCameraMoverUI() const {
    return m_sceneCameraMoverUI.Get();
}

Engine::Transform* CameraManager::sceneCameraShakerUI() const {
    return m_sceneCameraShakerUI.Get();
}

Engine::Transform* CameraManager::sceneCameraHolderUI() const {
    return m_sceneCameraHolderUI.Get();
}

Engine::Camera* CameraManager::depthCameraUI() const {
    return m_depthCameraUI.Get();
}

Engine::Camera* CameraManager::sceneCameraUI() const {
    return m_sceneCameraUI.Get();
}

Engine::Transform* CameraManager::sceneCameraMover() const {
    return m_sceneCameraMover.Get();
}

Engine::Transform* CameraManager::sceneCameraShaker() const {
    return m_sceneCameraShaker.Get();
}

// The node that both attachments drive, and the one UnhangCameras hangs the scene and blur cameras
// on.
Engine::Transform* CameraManager::sceneCameraHolder() const {
    return m_sceneCameraHolder.Get();
}

Engine::Camera* CameraManager::depthCamera() const {
    return m_depthCamera.Get();
}

Engine::Camera* CameraManager::sceneCamera() const {
    return m_sceneCamera.Get();
}

Engine::Camera* CameraManager::reflectionCamera() const {
    return m_reflectionCamera.Get();
}

Engine::Camera* CameraManager::blurCamera() const {
    return m_blurCamera.Get();
}

Engine::Camera* CameraManager::uiCamera() const {
    return m_uiCamera.Get();
}

Engine::Transform* CameraManager::shadowCameraRotationL1() const {
    return m_shadowCameraRotationL1.Get();
}

Engine::Transform* CameraManager::shadowCameraRotationL2() const {
    return m_shadowCameraRotationL2.Get();
}

Engine::Camera* CameraManager::shadowCameraL1() const {
    return m_shadowCameraL1.Get();
}

Engine::Camera* CameraManager::shadowCameraL2b() const {
    return m_shadowCameraL2b.Get();
}

Engine::Camera* CameraManager::shadowCameraL2a() const {
    return m_shadowCameraL2a.Get();
}

Engine::Node* CameraManager::modelCamera() const {
    return m_modelCamera.Get();
}

Engine::Node* CameraManager::modelShadowTemplate() const {
    return m_modelShadowTemplate.Get();
}

void CameraManager::Awake() {
    s_instance = this;
    // Red is 1 on GL devices and 0 elsewhere: GL has its far plane at depth 1, while a reversed
    // depth range has it at 0.
    if (auto* depth = m_depthCamera.Get())
        depth->backgroundColor(ShaderManager::IsGLDeviceType() ? Engine::Color(1, 0, 0, 1)
                                                               : Engine::Color(0, 0, 0, 1));
}

void CameraManager::HangCameras(Engine::Transform* parent) {
    HangeCameraTo(m_sceneCamera.Get(), parent);
    HangeCameraTo(m_blurCamera.Get(), parent);
}

// The pose is zeroed after the parent is set, because local values count from the new parent; the
// camera ends at the parent's origin with its rotation.
void CameraManager::HangeCameraTo(Engine::Camera* camera, Engine::Transform* parent) {
    if (!camera) return;
    camera->transform()->SetParent(parent, false);
    ZeroTransform(camera->transform());
}

// The cameras return to the holder with a zeroed local pose, so an offset they had before
// HangCameras is not restored.
void CameraManager::UnhangCameras() {
    HangCameras(m_sceneCameraHolder.Get());
}

void CameraManager::ZeroTransform(Engine::Transform* transform) {
    transform->localScale({1, 1, 1});
    transform->localPosition({0, 0, 0});
    transform->localRotation(Engine::Quaternion::Identity());
}

void CameraManager::SwitchToBlurCamera(bool isBlurCamera) {
    // Checked before either node changes, so an error leaves the active camera as it was.
    if (!m_sceneCamera || !m_blurCamera)
        throw Engine::ArgumentError(
            "CameraManager.SwitchToBlurCamera: the rig has no scene or blur camera");
    m_sceneCamera->node()->SetActive(!isBlurCamera);
    m_blurCamera->node()->SetActive(isBlurCamera);
}

// The buffer goes to the scene camera even while the blur camera is the active one. Without a
// scene camera the call does nothing.
void CameraManager::AddCommandBufferOnMain(Engine::CameraEvent cameraEvent,
                                           Engine::CommandBuffer* command) {
    if (auto* camera = m_sceneCamera.Get()) camera->AddCommandBuffer(cameraEvent, command);
}

void CameraManager::RemoveCommandBufferOnMain(Engine::CameraEvent cameraEvent,
                                              Engine::CommandBuffer* command) {
    if (auto* camera = m_sceneCamera.Get()) camera->RemoveCommandBuffer(cameraEvent, command);
}

}  // namespace QVGame
