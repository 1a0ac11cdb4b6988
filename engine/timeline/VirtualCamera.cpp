/*
 * Chooses the live virtual camera and copies its view onto the brain's node. Virtual cameras enter
 * and leave a shared list as they are enabled and disabled, and ManualUpdate searches it unless an
 * override is usable.
 */
#include "timeline/VirtualCamera.h"

#include <algorithm>

#include "graphics/Camera.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

std::vector<VirtualCamera*>& Cameras() {
    static std::vector<VirtualCamera*> list;
    return list;
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::enabledCameras() {
    return Cameras();
}

void VirtualCamera::OnEnable() {
    // Erasing first keeps one entry per camera and moves it to the end, where it wins ties.
    std::erase(Cameras(), this);
    Cameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Cameras(), this);
}

VirtualCamera* CameraBrain::activeVirtualCamera() const {
    return active_.Get();
}

void CameraBrain::SetOverride(VirtualCamera* camera) {
    override_ = Ref<VirtualCamera>(camera);
}

VirtualCamera* CameraBrain::overrideCamera() const {
    return override_.Get();
}

void CameraBrain::LateUpdate() {
    ManualUpdate();
}

void CameraBrain::ManualUpdate() {
    // A disabled override is passed over but not cleared, so it takes effect again once enabled.
    VirtualCamera* live = override_ && override_->isActiveAndEnabled() ? override_.Get() : nullptr;
    if (!live)
        for (VirtualCamera* c : Cameras())
            if (c->isActiveAndEnabled() && (!live || c->priority >= live->priority)) live = c;
    if (live) {
        transform()->SetPositionAndRotation(live->transform()->position(),
                                            live->transform()->rotation());
        if (auto* cam = node()->GetComponent<Camera>()) cam->fieldOfView(live->fieldOfView);
    }
    VirtualCamera* previous = active_.Get();
    if (live == previous) return;
    // Stored before the event, so a listener that calls ManualUpdate finds no change and raises
    // nothing again. With no live camera the pose stays and the event carries null.
    active_ = Ref<VirtualCamera>(live);
    cameraActivated.Invoke(live, previous);
}

}  // namespace Engine
