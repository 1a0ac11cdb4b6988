/*
 * Publishes the display's lights and exchanges the sky, both in UpdateInternal, which Awake and
 * Update share. There m_isInit separates the one-time exchange from the shader globals rewritten
 * at each call, and it tells OnDestroyed whether there is a saved sky to put back.
 * CaptureFromScene goes the other way and fills the public fields from the scene.
 */
#include "models/materials/PBRAttachment.h"

#include <cmath>

#include "base/Log.h"
#include "graphics/RenderSettings.h"
#include "graphics/Shader.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

using Engine::RenderSettings;

Engine::Vector4 Direction(const Engine::Vector3& d) {
    return {d.x, d.y, d.z, 0};
}

float ToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

void PBRAttachment::Awake() {
    UpdateInternal();
}

void PBRAttachment::Update() {
    UpdateInternal();
}

void PBRAttachment::UpdateInternal() {
    // A material assigned after Awake is picked up by the next Update. Saving must precede the
    // writes below, or the old values would be this component's own.
    if (!m_isInit && mainSkyBoxMat) {
        oldSkyBoxMat = RenderSettings::skybox();
        oldSkyBoxTop = RenderSettings::ambientSkyColor();
        oldSkyBoxMiddle = RenderSettings::ambientEquatorColor();
        oldSkyBoxBottom = RenderSettings::ambientGroundColor();
        m_isInit = true;
        RenderSettings::ambientMode(Engine::AmbientMode::Trilight);
        RenderSettings::skybox(mainSkyBoxMat.Get());
        RenderSettings::ambientSkyColor(mainSkyBoxTop);
        RenderSettings::ambientEquatorColor(mainSkyBoxMiddle);
        RenderSettings::ambientGroundColor(mainSkyBoxBottom);
    }
    Engine::Shader::SetGlobalColor("_MainLightColor", mainLightColor);
    // A direction with w 0 under both names: the shaders that ask for a position get it too.
    Engine::Shader::SetGlobalVector("_MainLightPos", Direction(mainLightDir));
    Engine::Shader::SetGlobalVector("_MainLightDir", Direction(mainLightDir));
    Engine::Shader::SetGlobalColor("_SkinLightColor", skinLightColor);
    Engine::Shader::SetGlobalVector("_SkinLightDir", Direction(skinLightDir));
    Engine::Shader::SetGlobalColor("_HairLightColor", hairLightColor);
    Engine::Shader::SetGlobalVector("_HairLightDir", Direction(hairLightDir));
    if (mainSkyBoxMat && mainSkyBoxMat->HasProperty("_Tex"))
        Engine::Shader::SetGlobalTexture("_MainSpecCube", mainSkyBoxMat->GetTexture("_Tex"));
}

void PBRAttachment::CaptureFromScene() {
    Engine::Node* light = Engine::Node::Find("Directional Light");
    if (!light) {
        qv::LogError("当前场景找不到名为Directional Light的灯光");
        return;
    }
    const Engine::Matrix4x4 m = light->transform()->localToWorldMatrix();
    // Index 2 picks the light's z axis, negated to point back at the light: an unrotated, unscaled
    // light gives (0, 0, -1).
    mainLightDir = Engine::Vector3(-m.m[2][0], -m.m[2][1], -m.m[2][2]);
    // Once UpdateInternal has exchanged the sky, these reads return the values it wrote, so the
    // scene's own sky is captured only before that.
    mainSkyBoxMat = RenderSettings::skybox();
    mainSkyBoxTop = RenderSettings::ambientSkyColor();
    mainSkyBoxMiddle = RenderSettings::ambientEquatorColor();
    mainSkyBoxBottom = RenderSettings::ambientGroundColor();
}

Engine::Color PBRAttachment::ConvertSRGBToActiveColorSpace(const Engine::Color& color) {
    return color;
}

Engine::Color PBRAttachment::ConvertLinearToActiveColorSpace(const Engine::Color& color) {
    return {ToGamma(color.r), ToGamma(color.g), ToGamma(color.b), color.a};
}

void PBRAttachment::OnDestroyed() {
    // Without an exchange the old values were never filled, and writing them would overwrite the
    // scene's sky.
    if (!m_isInit) return;
    RenderSettings::skybox(oldSkyBoxMat.Get());
    RenderSettings::ambientSkyColor(oldSkyBoxTop);
    RenderSettings::ambientEquatorColor(oldSkyBoxMiddle);
    RenderSettings::ambientGroundColor(oldSkyBoxBottom);
}

}  // namespace QVGame
