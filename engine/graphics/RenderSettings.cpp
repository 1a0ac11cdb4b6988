/*
 * Keeps the ambient light settings and the skybox material in one process-wide State. Each ambient
 * setter stores its value and calls Publish, which works out the three global shader colours again
 * from the mode and the stored colours.
 */
#include "graphics/RenderSettings.h"

#include "graphics/Shader.h"

namespace Engine {
namespace {

struct State {
    Ref<Material> skybox;
    AmbientMode mode = AmbientMode::Trilight;
    // Black until set, as the shaders see the globals before anything is published.
    Color sky{0, 0, 0, 1}, equator{0, 0, 0, 1}, ground{0, 0, 0, 1};
};

// Created at first use and never destroyed, so the skybox Ref is not released during static
// teardown.
State& S() {
    static auto* s = new State();
    return *s;
}

}  // namespace

// Flat sends the sky colour three times, and Skybox sends black. The stored colours are not
// changed, so they return when the mode does.
void RenderSettings::Publish() {
    const State& s = S();
    const Color black(0, 0, 0, 1);
    const bool sky = s.mode == AmbientMode::Skybox, flat = s.mode == AmbientMode::Flat;
    Shader::SetGlobalColor("qv_AmbientSky", sky ? black : s.sky);
    Shader::SetGlobalColor("qv_AmbientEquator", sky ? black : flat ? s.sky : s.equator);
    Shader::SetGlobalColor("qv_AmbientGround", sky ? black : flat ? s.sky : s.ground);
}

Material* RenderSettings::skybox() {
    return S().skybox.Get();
}

void RenderSettings::skybox(Material* value) {
    // No Publish here, since the published colours do not depend on the material.
    S().skybox = value;
}

AmbientMode RenderSettings::ambientMode() {
    return S().mode;
}

void RenderSettings::ambientMode(AmbientMode value) {
    S().mode = value;
    Publish();
}

Color RenderSettings::ambientSkyColor() {
    return S().sky;
}

void RenderSettings::ambientSkyColor(const Color& value) {
    S().sky = value;
    Publish();
}

Color RenderSettings::ambientEquatorColor() {
    return S().equator;
}

void RenderSettings::ambientEquatorColor(const Color& value) {
    S().equator = value;
    Publish();
}

Color RenderSettings::ambientGroundColor() {
    return S().ground;
}

void RenderSettings::ambientGroundColor(const Color& value) {
    S().ground = value;
    Publish();
}

}  // namespace Engine
