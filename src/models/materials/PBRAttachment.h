#pragma once
// The lights of a character display (a character screen, a showroom) for the physically based
// model shaders: while it exists its main, skin and hair lights are published as global values
// every frame, and with a skybox material of its own it replaces the scene's skybox and
// trilight ambient once, putting the scene's back when it is destroyed (the ambient mode stays
// trilight, the light values stay as last written).
#include "base/Maths.h"
#include "graphics/Material.h"
#include "scene/Component.h"

namespace QVGame {

class PBRAttachment : public Engine::Component {
public:
    Engine::Color mainLightColor;  // the light's colour times its intensity
    Engine::Vector3 mainLightDir;  // towards the light
    Engine::Color skinLightColor;
    Engine::Vector3 skinLightDir;
    Engine::Color hairLightColor;
    Engine::Vector3 hairLightDir;
    Engine::Color mainSkyBoxTop, mainSkyBoxMiddle, mainSkyBoxBottom;
    // Its "_Tex" texture also serves as "_MainSpecCube".
    Engine::Ref<Engine::Material> mainSkyBoxMat;
    bool useSceneSettings = false;

    QV_TRANSIENT bool m_isInit = false;
    QV_TRANSIENT Engine::Ref<Engine::Material> oldSkyBoxMat;
    QV_TRANSIENT Engine::Color oldSkyBoxTop, oldSkyBoxMiddle, oldSkyBoxBottom;

    // Saves and replaces the scene's sky once (with a skybox material), then publishes.
    void UpdateInternal();
    // Takes the direction of the scene node "Directional Light" (towards it) and the scene's
    // skybox and ambient colours. The light's colour is not known to the scene and stays.
    void CaptureFromScene();
    // The project renders in gamma space: the first is the colour unchanged, the second its
    // gamma form.
    static Engine::Color ConvertSRGBToActiveColorSpace(const Engine::Color& color);
    static Engine::Color ConvertLinearToActiveColorSpace(const Engine::Color& color);

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
