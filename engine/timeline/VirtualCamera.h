#pragma once
// Virtual cameras say where a real camera should be; the brain on the real camera follows
// the live one: the highest `priority` among enabled virtual cameras on active nodes (the
// later enabled on a tie), unless a timeline shot overrides it. After all updates of each
// frame the brain copies the live camera's world pose and field of view, and when the live
// camera changed it raises cameraActivated(new, previous).
#include <vector>

#include "base/Callback.h"
#include "scene/Component.h"

namespace Engine {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60;

    QV_HIDDEN static const std::vector<VirtualCamera*>& enabledCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CameraBrain : public Component {
public:
    QV_PROPERTY VirtualCamera* activeVirtualCamera() const;
    // A camera that is live whatever the priorities, until cleared with none.
    void SetOverride(VirtualCamera* camera);
    QV_PROPERTY VirtualCamera* overrideCamera() const;

    Multicast<void(VirtualCamera*, VirtualCamera*)> cameraActivated{this};

    // Chooses and follows the live camera now.
    void ManualUpdate();

protected:
    void LateUpdate() override;

private:
    Ref<VirtualCamera> active_, override_;
};

}  // namespace Engine
