#pragma once
// On a water surface whose material samples "_ReflectionTex". Each time the scene camera is
// about to draw the surface, the rig's reflection camera renders once, mirrored about the
// surface's plane and clipped obliquely just beyond it, into a half-size target that the
// material then samples. Other cameras drawing the surface trigger nothing, so the reflection
// never recurses. The target is reused while the scene camera keeps its size and released
// when the component is destroyed.
#include "base/Maths.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "graphics/Renderer.h"
#include "scene/Component.h"

namespace QVGame {

class PlanarReflection : public Engine::Component {
public:
    PlanarReflection();
    ~PlanarReflection() override;

    // Receives "_ReflectionTex"; the renderer's shared material when left empty at start.
    Engine::Ref<Engine::Material> shareMaterial;
    // How far beyond the surface, along its normal, the clip plane lies.
    float clipPlaneOffset = 0.07f;

    QV_PROPERTY Engine::RenderTexture* renderTexture() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void OnWillRender(Engine::Camera* camera);
    void Being(Engine::Camera* currentCam);
    void RenderHelpCameras(Engine::Camera* currentCam);
    Engine::RenderTexture* GetRenderTexture(Engine::Camera* cam);
    void RenderReflectionFor(Engine::Camera* cam, Engine::Camera* reflectCamera);
    static Engine::Matrix4x4 CalculateReflectionMatrix(Engine::Matrix4x4 reflectionMat,
                                                       const Engine::Vector4& plane);
    Engine::Vector4 CameraSpacePlane(Engine::Camera* cam, const Engine::Vector3& pos,
                                     const Engine::Vector3& normal, float sideSign);
    static Engine::Matrix4x4 CalculateObliqueMatrix(Engine::Matrix4x4 projection,
                                                    const Engine::Vector4& clipPlane);
    static float Sgn(float a);
    void ReleaseTarget();

    Engine::Ref<Engine::RenderTexture> m_renderTexture;
    Engine::Ref<Engine::Camera> m_reflectionCamera;
    Engine::Ref<Engine::Renderer> m_renderer;
    Engine::Callback<void(Engine::Camera*)> m_handler;
};

}  // namespace QVGame
