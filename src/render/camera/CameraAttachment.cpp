/*
 * Finds the rig through CameraManager, saves its zeroed pose and then copies the target's world
 * pose to the holder in LateUpdate. While there is no rig the mover stays null, and later calls
 * try again.
 */
#include "render/camera/CameraAttachment.h"

#include "render/camera/CameraManager.h"

namespace QVGame {

void CameraAttachment::InitVars() {
    CameraManager* rig = CameraManager::instance();
    if (!rig) return;
    m_cameraMover = rig->sceneCameraMover();
    m_cameraShaker = rig->sceneCameraShaker();
    m_cameraHolder = rig->sceneCameraHolder();
    if (!m_cameraMover || !m_cameraShaker || !m_cameraHolder) return;
    // Zeroing comes before the reads below, so the saved pose is the neutral one and not whatever
    // the rig had before.
    m_cameraShaker->localEulerAngles({0, 0, 0});
    m_cameraMover->localPosition({0, 0, 0});
    m_cameraHolder->localPosition({0, 0, 0});
    m_cameraHolder->localEulerAngles({0, 0, 0});
    m_cameraMoverPosition = m_cameraMover->localPosition();
    m_cameraShakerRotation = m_cameraShaker->localEulerAngles();
    m_cameraHolderPosition = m_cameraHolder->localPosition();
    m_cameraHolderRotation = m_cameraHolder->localEulerAngles();
}

void CameraAttachment::Start() {
    if (!m_cameraMover) InitVars();
}

void CameraAttachment::LateUpdate() {
    CopyPose();
}

void CameraAttachment::CopyPose() {
    Engine::Transform* target = targetCamera.Get();
    if (!target) return;
    if (!m_cameraMover) InitVars();
    if (Engine::Transform* holder = m_cameraHolder.Get()) {
        holder->position(target->position());
        holder->eulerAngles(target->eulerAngles());
    }
}

// Takes hold of the rig even without a target, which CopyPose alone would not do.
void CameraAttachment::ForceUpdate() {
    if (!m_cameraMover) InitVars();
    CopyPose();
}

void CameraAttachment::RevertSettings() {
    // Unless InitVars has found all three nodes, there is no saved pose to return to.
    if (!m_cameraMover || !m_cameraShaker || !m_cameraHolder) return;
    m_cameraMover->localPosition(m_cameraMoverPosition);
    m_cameraShaker->localEulerAngles(m_cameraShakerRotation);
    m_cameraHolder->localPosition(m_cameraHolderPosition);
    m_cameraHolder->localEulerAngles(m_cameraHolderRotation);
}

}  // namespace QVGame
