/*
 * Turns a map root's settings into global shader values and keywords, and works out where a map
 * image sits in the design box. Apply runs the four update steps in turn; each reads only the
 * component's own fields and can also be called alone. The shadow, character-light and grading
 * records must exist, while a missing fog is accepted. The image arithmetic is separate from all
 * this and uses only the static design size and ratio.
 */
#include "maps/MapRootInfo.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderKeywords.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

int s_width = 815, s_height = 610;
float s_ratio = 8.8f;
Engine::Ref<MapRootInfo> s_active, s_activeUI;

// Throws an ArgumentError that names the field when the record is null. Callers fetch their
// records before the first shader write, so a failing step leaves its own globals untouched.
template <class T>
T& Required(const Engine::Ref<T>& record, const char* name) {
    if (!record) throw Engine::ArgumentError(std::string("MapRootInfo: ") + name + " is null");
    return *record;
}

Engine::Vector4 V4(const Engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

int MapRootInfo::s_designWidth() {
    return s_width;
}

void MapRootInfo::s_designWidth(int value) {
    s_width = value;
}

int MapRootInfo::s_designHeight() {
    return s_height;
}

void MapRootInfo::s_designHeight(int value) {
    s_height = value;
}

float MapRootInfo::s_designRatio() {
    return s_ratio;
}

void MapRootInfo::s_designRatio(float value) {
    s_ratio = value;
}

MapRootInfo* MapRootInfo::activeMapRootInfo() {
    return s_active.Get();
}

void MapRootInfo::activeMapRootInfo(MapRootInfo* value) {
    s_active = value;
}

MapRootInfo* MapRootInfo::activeMapRootInfoUI() {
    return s_activeUI.Get();
}

void MapRootInfo::activeMapRootInfoUI(MapRootInfo* value) {
    s_activeUI = value;
}

// A null record throws out of the step that needs it, and the later steps do not run. Without the
// grading record, for example, the light values are already set but the lightmap keyword and the
// fog keep their former state.
void MapRootInfo::Apply() {
    UpdateLightUniforms();
    UpdateLightmapsColorGradingUniforms();
    UpdateFinalLightmaps();
    UpdateFogUniforms();
}

// Takes degrees. An angle of 90 gives (0, 1, 0) up to rounding, whatever the direction; angle 0
// with direction 0 gives (0, 0, -1), and with direction 90 gives (-1, 0, 0).
Engine::Vector3 MapRootInfo::CalculateDirection(float angle, float direction) {
    const float rad = 3.14159265358979f / 180.f;
    float a = angle * rad, d = direction * rad;
    Engine::Vector3 v(-std::cos(a) * std::sin(d), std::sin(a), -std::cos(a) * std::cos(d));
    return v.Normalized();
}

void MapRootInfo::UpdateLightUniforms() {
    using Engine::Shader;
    auto& shadow = Required(realtimeShadowSetting, "realtimeShadowSetting");
    auto& entity = Required(entityLightSetting, "entityLightSetting");
    Shader::SetGlobalFloat(ShaderIDs::SceneMaxBloomLimit, maxBloom);
    Engine::Vector3 dir = CalculateDirection(worldLightAngle, worldLightDirection);
    Shader::SetGlobalVector(ShaderIDs::GroundLightDirection, {dir.x, dir.y, dir.z, 0});
    Shader::SetGlobalVector(ShaderIDs::ShadowColor, V4(shadowColor));
    // The edges go out squared and the last value is a slope. The default record gives 25 * 25 =
    // 625, 30 * 30 * 1.6 = 1440, 30 * 30 * 3.5 = 3150 and 2 / 30 * 3.3 = 0.22.
    Shader::SetGlobalVector(
        ShaderIDs::RealtimeShadowParams0,
        {shadow.normalEdge * shadow.normalEdge, shadow.aboveEdge * shadow.aboveEdge * 1.6f,
         shadow.belowEdge * shadow.belowEdge * 3.5f,
         Engine::Mathf::SafeDivide(shadow.aboveRate, shadow.aboveEdge) * 3.3f});
    Shader::SetGlobalFloat(ShaderIDs::RealtimeShadowBlurRadius, shadow.blurRadius);
    Shader::SetGlobalVector(ShaderIDs::RealtimeShadowParams1,
                            {shadow.entityShadowAlpha, 1 - shadow.entityShadowAlpha, 0, 0});
    // The ambient alpha goes out inverted: the default 0.7 arrives as 0.3.
    Shader::SetGlobalColor(ShaderIDs::SceneModelAmbient, {entity.ambient.r, entity.ambient.g,
                                                          entity.ambient.b, 1 - entity.ambient.a});
    Shader::SetGlobalColor(ShaderIDs::SceneModelLightColor, entity.lightColor);
}

void MapRootInfo::UpdateLightmapsColorGradingUniforms() {
    using Engine::Shader;
    auto& g = Required(lightmapsColorGrading, "lightmapsColorGrading");
    ShaderManager::SetKeywordEnabled(ShaderKeywords::QV_LIGHTMAPS_COLOR_GRADING, g.enable);
    Shader::SetGlobalFloat(ShaderIDs::LightmapInBlack, g.inBlack * 0.01f);
    Shader::SetGlobalFloat(ShaderIDs::LightmapOutBlack, g.outBlack * 0.01f);
    Shader::SetGlobalFloat(ShaderIDs::LightmapInWhite, g.inWhite * 0.01f);
    Shader::SetGlobalFloat(ShaderIDs::LightmapOutWhite, g.outWhite * 0.01f);
    Shader::SetGlobalFloat(ShaderIDs::LightmapGamma, g.gamma * 0.01f);
    Shader::SetGlobalColor(ShaderIDs::LightmapColorScale, g.colorScale);
    Shader::SetGlobalColor(ShaderIDs::LightmapColorAdd, g.colorAdd);
}

void MapRootInfo::UpdateFinalLightmaps() {
    ShaderManager::SetKeywordEnabled(ShaderKeywords::QV_FINAL_LIGHTMAPS, finalLightmaps);
}

void MapRootInfo::UpdateFogUniforms() {
    // Returning here leaves the fog values of an earlier Apply in force; it does not turn the fog
    // off.
    if (!fog) return;
    const Fog& f = *fog;
    // The switches act as factors of 0 or 1. With enable off both rates are 0, which also cancels
    // the height fog, though the colour is still sent.
    float e = f.enable ? 1.f : 0.f, h = f.enableHeightFog ? 1.f : 0.f;
    // The limits keep the divisors below away from 0 and fix their signs, even when start and end
    // are equal or swapped.
    float hRange = std::max(0.01f, f.heightStart - f.heightEnd);
    float dRange = std::min(-0.01f, f.distanceStart - f.distanceEnd);
    float hr = e * h * f.heightFogRate * 0.01f;
    float dr = e * f.distanceFogRate * 0.01f;
    // Each pair is the slope and offset of a line that is 0 at the start and reaches the rate at
    // the end. With the defaults and enable on, the distance slope is 0.5 / 50 = 0.01, so distance
    // 25 gives 0.25.
    Engine::Shader::SetGlobalVector(
        ShaderIDs::FogParams,
        {-hr / hRange, f.heightStart * hr / hRange, -dr / dRange, f.distanceStart * dr / dRange});
    Engine::Shader::SetGlobalColor(ShaderIDs::FogColor, f.color);
}

// Scales the image by the design ratio, then fits its height to the design height. With the
// defaults, 100 x 80 becomes 880 x 704, the width 610 / 704 * 880 truncates to 762, and the margin
// is (815 - 762) / 2 = 26.
Engine::Vector2 MapRootInfo::GetMapImageSize(int width, int height) {
    int w = Engine::Mathf::SaturateToInt(std::trunc(s_ratio * float(width)));
    if (w == 0) return {0, 0};
    int h = Engine::Mathf::SaturateToInt(std::trunc(s_ratio * float(height)));
    // Leaves before the division by h below.
    if (h == 0) return {float(w), 0};
    int y = Engine::Mathf::SaturateToInt(std::trunc(float(s_height) / float(h) * float(w)));
    // In 64 bits: a saturated width must not overflow the margin.
    long long x = 0;
    if (s_width > y) x = std::max((static_cast<long long>(s_width) - y) / 2, 0LL);
    return {float(x), float(y)};
}

}  // namespace QVGame
