/*
 * Copies a target's pose to the rig's holder in Update while both are set and no pause is on.
 * Setting the target finds the holder and saves its local pose. RevertSettings has to run before
 * the target is cleared or the component destroyed, as both let go of the holder.
 */
#include "render/camera/CameraAttachmentNew.h"

#include "render/camera/CameraManager.h"

namespace QVGame {

Engine::Transform* CameraAttachmentNew::cameraHolder() const {
    return m_cameraHolder.Get();
}

void CameraAttachmentNew::cameraHolder(Engine::Transform* value) {
    m_cameraHolder = value;
}

Engine::Transform* CameraAttachmentNew::targetCamera() const {
    return m_targetCamera.Get();
}

// A second target keeps the holder and the pose saved for the first.
void CameraAttachmentNew::targetCamera(Engine::Transform* value) {
    m_targetCamera = value;
    if (!value)
        m_cameraHolder = nullptr;
    else if (!m_cameraHolder)
        InitVars();
}

void CameraAttachmentNew::InitVars() {
    CameraManager* rig = CameraManager::instance();
    if (!rig) return;
    m_cameraHolder = rig->sceneCameraHolder();
    if (!m_cameraHolder) return;
    m_cameraHolderPosition = m_cameraHolder->localPosition();
    m_cameraHolderRotation = m_cameraHolder->localEulerAngles();
}

void CameraAttachmentNew::Start() {
    m_isPaused = false;
}

void CameraAttachmentNew::Update() {
    if (m_targetCamera && m_cameraHolder && !m_isPaused) __DoUpdate();
}

void CameraAttachmentNew::__DoUpdate() {
    Engine::Transform* holder = m_cameraHolder.Get();
    Engine::Transform* target = m_targetCamera.Get();
    if (!holder || !target) return;
    if (updateWorldPos) {
        holder->position(target->position());
        holder->eulerAngles(target->eulerAngles());
    } else {
        // The parent's own pose still applies: under an unrotated, unscaled parent at (10, 0, 0),
        // a target at (1, 2, 3) puts the holder at (11, 2, 3) in the world.
        holder->localPosition(target->position());
        holder->localEulerAngles(target->eulerAngles());
    }
}

void CameraAttachmentNew::SetPause(bool pause) {
    m_isPaused = pause;
}

// Goes through the checks in Update, so it copies nothing during a pause.
void CameraAttachmentNew::ForceUpdate() {
    Update();
}

void CameraAttachmentNew::RevertSettings() {
    if (Engine::Transform* holder = m_cameraHolder.Get()) {
        holder->localPosition(m_cameraHolderPosition);
        holder->localEulerAngles(m_cameraHolderRotation);
    }
}

void CameraAttachmentNew::OnDestroyed() {
    m_cameraHolder = nullptr;
    m_targetCamera = nullptr;
}

}  // namespace QVGame
