#pragma once
// A map's camera-rig preset, and the copies between a rig in the scene and a preset. A rig is
// a chain of children found by name below the mover: the shaker ("CameraRotator", else
// "SceneCameraShaker"), the holder below it ("CameraOffset", else "SceneCameraHolder"), the
// camera below that ("Main Camera", else "SceneCamera"), and "DepthCamera" beside the holder.
#include "render/camera/BaseInfo.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class MapCameraInfo : public Engine::Component {
public:
    Engine::Ref<BaseInfo> baseInfo{new BaseInfo()};

    // A new preset from the rig; the first missing level ends the capture. None without mover.
    static Engine::Ref<BaseInfo> GainBaseInfo(Engine::Transform* mover);
    static void EffectBaseInfo(BaseInfo* info, Engine::Transform* mover);
};

}  // namespace QVGame
