#pragma once
// The self shadow of a model inside the UI, made by UiModelHost: a copy of the rig's
// model-shadow camera standing over the model renders its depth into a single-channel
// half-float target, which the model's copies read as their level-1 shadow map.
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "scene/Node.h"

namespace QVGame {

// At most 21 live at once.
class UiModelHostShadow : public Engine::RefCounted {
public:
    static bool enabled;
    static constexpr int maxInstanceSupport = 20;
    static constexpr float forcusYOffset = 2.0f;
    static constexpr float orthographicSize = 2.5f;
    // Single-channel half float.
    static constexpr Engine::RenderTextureFormat RT_FORMAT = Engine::RenderTextureFormat::RHalf;
    QV_PROPERTY static int s_currentInstance();
    // None when switched off, unsupported or too many.
    static UiModelHostShadow* Create();
    void SetInfo(float alpha, float angle, float direction);
    void UpdatePosition(Engine::Transform* center);
    void ApplyProperties(Engine::Material* m) const;
    void Dispose();
    QV_PROPERTY Engine::Camera* camera() const;

private:
    UiModelHostShadow() = default;
    Engine::Ref<Engine::Node> m_cameraNode;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::RenderTexture> m_renderTexture;
    Engine::Vector3 m_lightPosition;
    Engine::Vector4 m_lightFarReciprocal;
    Engine::Matrix4x4 m_lightViewProjection;
    Engine::Color m_shadowColor{0, 0, 0, 1};
    bool disposed_ = false;
};

}  // namespace QVGame
