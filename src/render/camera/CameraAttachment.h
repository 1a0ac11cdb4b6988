#pragma once
// Lets another transform drive the main rig: after all updates of each frame the holder takes
// the target's world position and angles. Taking hold of the rig (when it first runs, or on the
// first later frame with a target) zeroes the mover, shaker and holder and records that pose,
// to which RevertSettings returns the rig.
#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class CameraAttachment : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> targetCamera;

    void InitVars();
    // Initialises when needed, then copies the pose once, now.
    void ForceUpdate();
    void RevertSettings();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void CopyPose();
    Engine::Ref<Engine::Transform> m_cameraMover, m_cameraShaker, m_cameraHolder;
    Engine::Vector3 m_cameraMoverPosition, m_cameraShakerRotation, m_cameraHolderPosition,
        m_cameraHolderRotation;
};

}  // namespace QVGame
