/*
 * Copies a camera rig's local positions, angles and lens values into a preset, and writes a preset
 * back to a rig. Both directions walk down from the mover through the same name lookups and stop
 * at the first missing level, so a partial rig is handled as far as it goes.
 */
#include "maps/areas/MapCameraInfo.h"

#include "graphics/Camera.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

// Passes a null parent on as null. When both names exist, the first one wins.
Engine::Transform* Level(Engine::Transform* parent, const char* first, const char* second) {
    if (!parent) return nullptr;
    if (auto* t = parent->Find(first)) return t;
    return parent->Find(second);
}

Engine::Transform* Shaker(Engine::Transform* mover) {
    return Level(mover, "CameraRotator", "SceneCameraShaker");
}

Engine::Transform* Holder(Engine::Transform* shaker) {
    return Level(shaker, "CameraOffset", "SceneCameraHolder");
}

void Lens(Engine::Camera* camera, const BaseInfo& info) {
    camera->fieldOfView(info.fov);
    camera->nearClipPlane(info.near);
    camera->farClipPlane(info.far);
}

}  // namespace

Engine::Ref<BaseInfo> MapCameraInfo::GainBaseInfo(Engine::Transform* mover) {
    if (!mover) return nullptr;
    Engine::Ref<BaseInfo> info(new BaseInfo());
    info->moverPosition = mover->localPosition();
    info->moverRotation = mover->localEulerAngles();
    Engine::Transform* shaker = Shaker(mover);
    // Levels that were not reached keep the values a new BaseInfo starts with, so a caller cannot
    // tell a partial capture from a full one by the result being non-null.
    if (!shaker) return info;
    info->shakerPosition = shaker->localPosition();
    info->shakerRotation = shaker->localEulerAngles();
    Engine::Transform* holder = Holder(shaker);
    if (!holder) return info;
    info->holderPosition = holder->localPosition();
    info->holderRotation = holder->localEulerAngles();
    Engine::Transform* cameraNode = Level(holder, "Main Camera", "SceneCamera");
    if (!cameraNode) return info;
    // A camera node without a Camera component leaves the preset's lens values at their defaults.
    if (auto* camera = cameraNode->node()->GetComponent<Engine::Camera>()) {
        info->fov = camera->fieldOfView();
        info->near = camera->nearClipPlane();
        info->far = camera->farClipPlane();
    }
    return info;
}

void MapCameraInfo::EffectBaseInfo(BaseInfo* info, Engine::Transform* mover) {
    if (!info || !mover) return;
    mover->localPosition(info->moverPosition);
    mover->localEulerAngles(info->moverRotation);
    Engine::Transform* shaker = Shaker(mover);
    // What was written to the mover stays; nothing is rolled back when a lower level is missing.
    if (!shaker) return;
    shaker->localPosition(info->shakerPosition);
    shaker->localEulerAngles(info->shakerRotation);
    Engine::Transform* holder = Holder(shaker);
    if (!holder) return;
    holder->localPosition(info->holderPosition);
    holder->localEulerAngles(info->holderRotation);
    if (Engine::Transform* cameraNode = Level(holder, "Main Camera", "SceneCamera"))
        if (auto* camera = cameraNode->node()->GetComponent<Engine::Camera>()) Lens(camera, *info);
    // Searched below the shaker, not the holder, but reached only when a holder exists. It gets
    // the same lens as the main camera; GainBaseInfo never reads it.
    if (Engine::Transform* depth = shaker->Find("DepthCamera"))
        if (auto* camera = depth->node()->GetComponent<Engine::Camera>()) Lens(camera, *info);
}

}  // namespace QVGame
