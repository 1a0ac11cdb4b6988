#pragma once
// The registry of the boot scene's camera rig: the main chain (mover, shaker, holder, then the
// scene and blur cameras), the cameras beside it (depth, reflection, UI, shadow, model) and the
// smaller chain of the 3D scene shown inside the UI. The boot scene assigns the references once;
// code only reads them. `instance` is set when the component wakes and never cleared. Operations
// on a missing camera do nothing.
#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

class CameraManager : public Engine::Component {
public:
    QV_PROPERTY static CameraManager* instance();

    QV_PROPERTY Engine::Transform* sceneCameraMoverUI() const;
    QV_PROPERTY Engine::Transform* sceneCameraShakerUI() const;
    QV_PROPERTY Engine::Transform* sceneCameraHolderUI() const;
    QV_PROPERTY Engine::Camera* depthCameraUI() const;
    QV_PROPERTY Engine::Camera* sceneCameraUI() const;
    QV_PROPERTY Engine::Transform* sceneCameraMover() const;
    QV_PROPERTY Engine::Transform* sceneCameraShaker() const;
    QV_PROPERTY Engine::Transform* sceneCameraHolder() const;
    QV_PROPERTY Engine::Camera* depthCamera() const;
    QV_PROPERTY Engine::Camera* sceneCamera() const;
    QV_PROPERTY Engine::Camera* reflectionCamera() const;
    QV_PROPERTY Engine::Camera* blurCamera() const;
    QV_PROPERTY Engine::Camera* uiCamera() const;
    QV_PROPERTY Engine::Transform* shadowCameraRotationL1() const;
    QV_PROPERTY Engine::Transform* shadowCameraRotationL2() const;
    QV_PROPERTY Engine::Camera* shadowCameraL1() const;
    QV_PROPERTY Engine::Camera* shadowCameraL2b() const;
    QV_PROPERTY Engine::Camera* shadowCameraL2a() const;
    QV_PROPERTY Engine::Node* modelCamera() const;
    QV_PROPERTY Engine::Node* modelShadowTemplate() const;

    // Moves the scene and blur cameras under the parent (none: the top of the scene), each with
    // a zero local pose.
    void HangCameras(Engine::Transform* parent);
    // Back under the holder.
    void UnhangCameras();
    // Exactly one of the scene camera and the blur camera is active afterwards.
    void SwitchToBlurCamera(bool isBlurCamera);
    void AddCommandBufferOnMain(Engine::CameraEvent cameraEvent, Engine::CommandBuffer* command);
    void RemoveCommandBufferOnMain(Engine::CameraEvent cameraEvent, Engine::CommandBuffer* command);

    // Assigned by the boot scene.
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraMoverUI;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraShakerUI;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraHolderUI;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_depthCameraUI;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_sceneCameraUI;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraMover;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraShaker;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_sceneCameraHolder;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_depthCamera;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_sceneCamera;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_reflectionCamera;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_blurCamera;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_uiCamera;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_shadowCameraRotationL1;
    QV_HIDDEN Engine::Ref<Engine::Transform> m_shadowCameraRotationL2;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_shadowCameraL1;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_shadowCameraL2b;
    QV_HIDDEN Engine::Ref<Engine::Camera> m_shadowCameraL2a;
    QV_HIDDEN Engine::Ref<Engine::Node> m_modelCamera;
    QV_HIDDEN Engine::Ref<Engine::Node> m_modelShadowTemplate;

protected:
    void Awake() override;

private:
    void HangeCameraTo(Engine::Camera* camera, Engine::Transform* parent);
    static void ZeroTransform(Engine::Transform* transform);
};

}  // namespace QVGame
