#pragma once
// The scene's sky and ambient light. The ambient colours reach the shaders as the globals
// "qv_AmbientSky", "qv_AmbientEquator" and "qv_AmbientGround" (all three the sky colour
// under Flat, black under Skybox, which has no sky probe here; black until set); a camera that
// clears to Skybox draws the skybox material over its whole view before anything else. Main thread.
#include "base/Maths.h"
#include "graphics/Material.h"

namespace Engine {

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
public:
    QV_PROPERTY static Material* skybox();
    QV_PROPERTY static void skybox(Material* value);
    QV_PROPERTY static AmbientMode ambientMode();
    QV_PROPERTY static void ambientMode(AmbientMode value);
    QV_PROPERTY static Color ambientSkyColor();
    QV_PROPERTY static void ambientSkyColor(const Color& value);
    QV_PROPERTY static Color ambientEquatorColor();
    QV_PROPERTY static void ambientEquatorColor(const Color& value);
    QV_PROPERTY static Color ambientGroundColor();
    QV_PROPERTY static void ambientGroundColor(const Color& value);

private:
    static void Publish();
};

}  // namespace Engine
