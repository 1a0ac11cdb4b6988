#pragma once
// A map's lighting, shadow, lightmap-grading, fog and weather settings, on the map's root.
// Apply turns them into global shader values and keywords, so that whatever is drawn afterwards
// sees the map's look; the last Apply wins. Two static slots name the roots in force for the
// main scene and for the 3D scene inside the UI; scripts assign them.
#include "base/Maths.h"
#include "maps/EntityLightSetting.h"
#include "maps/Fog.h"
#include "maps/LightmapsColorGrading.h"
#include "maps/Rain.h"
#include "maps/RealtimeShadowSetting.h"
#include "scene/Component.h"

namespace QVGame {

class MapRootInfo : public Engine::Component {
public:
    QV_PROPERTY static int s_designWidth();
    QV_PROPERTY static void s_designWidth(int value);
    QV_PROPERTY static int s_designHeight();
    QV_PROPERTY static void s_designHeight(int value);
    QV_PROPERTY static float s_designRatio();
    QV_PROPERTY static void s_designRatio(float value);
    QV_PROPERTY static MapRootInfo* activeMapRootInfo();
    QV_PROPERTY static void activeMapRootInfo(MapRootInfo* value);
    QV_PROPERTY static MapRootInfo* activeMapRootInfoUI();
    QV_PROPERTY static void activeMapRootInfoUI(MapRootInfo* value);

    bool showRect = false;
    int length = 0;
    int width = 0;
    int offsetX = 0;
    int offsetY = 0;
    Engine::Color globalDiffuseAmbient{0.1f, 0.1f, 0.1f, 0.1f};
    Engine::Color globalDiffuseLightColor{1.35f, 1.35f, 1.35f, 1};
    // Degrees: the ground light's yaw and pitch (90 is straight overhead).
    float worldLightDirection = 0;
    float worldLightAngle = 90;
    Engine::Color shadowColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Ref<RealtimeShadowSetting> realtimeShadowSetting{new RealtimeShadowSetting()};
    float shadowDirection = 0;
    float shadowAngle = 90;
    bool shadowEnable = true;
    Engine::Ref<LightmapsColorGrading> lightmapsColorGrading{new LightmapsColorGrading()};
    bool finalLightmaps = false;
    // None skips the fog.
    Engine::Ref<Fog> fog{new Fog()};
    float maxBloom = 5;
    Engine::Ref<EntityLightSetting> entityLightSetting{new EntityLightSetting()};
    Engine::Ref<Rain> rain{new Rain()};

    void Apply();
    // Where a map image of that size goes in the design box: its left margin and its width.
    static Engine::Vector2 GetMapImageSize(int width, int height);
    void UpdateLightUniforms();
    void UpdateLightmapsColorGradingUniforms();
    void UpdateFinalLightmaps();
    void UpdateFogUniforms();
    // The unit vector from the ground towards the light.
    static Engine::Vector3 CalculateDirection(float angle, float direction);
};

}  // namespace QVGame
