#pragma once
// Lets another transform drive the rig's holder during the frame's updates, in world terms or
// (by default) with the target's world values written as local ones. Setting a target records
// the holder's local pose, to which RevertSettings returns it; clearing the target lets go of
// the holder. Pausing stops the copy.
#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class CameraAttachmentNew : public Engine::Component {
public:
    QV_PROPERTY Engine::Transform* cameraHolder() const;
    QV_PROPERTY void cameraHolder(Engine::Transform* value);
    QV_PROPERTY Engine::Transform* targetCamera() const;
    QV_PROPERTY void targetCamera(Engine::Transform* value);
    bool updateWorldPos = false;

    void InitVars();
    void __DoUpdate();
    void SetPause(bool pause);
    void ForceUpdate();
    void RevertSettings();

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Transform> m_cameraHolder, m_targetCamera;
    Engine::Vector3 m_cameraHolderPosition, m_cameraHolderRotation;
    bool m_isPaused = false;
};

}  // namespace QVGame
