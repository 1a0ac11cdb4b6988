/*
 * Gives one UI model its own depth camera and render target, and hands the result to materials as
 * shader properties. Create clones the rig's template camera and sets up the target; SetInfo turns
 * the camera, UpdatePosition places it over the model and takes the light matrix from it, and
 * ApplyProperties writes the stored values to a material. SetInfo belongs before UpdatePosition,
 * since the matrix includes the camera's rotation, and a material sees new values only at the next
 * ApplyProperties. A count shared by the instances, raised in Create and lowered in Dispose,
 * limits how many exist.
 */
#include "models/ui/UiModelHostShadow.h"

#include <algorithm>
#include <cmath>

#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"
#include "render/shader/ShaderManager.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

int g_casters = 0;

}  // namespace

bool UiModelHostShadow::enabled = false;

int UiModelHostShadow::s_currentInstance() {
    return g_casters;
}

UiModelHostShadow* UiModelHostShadow::Create() {
    // The count is tested before it is raised: a call at 20 still succeeds and makes the 21st, and
    // the next one, at 21, gets null.
    if (!enabled || !Engine::Graphics::SupportsRenderTextureFormat(RT_FORMAT) ||
        g_casters > maxInstanceSupport)
        return nullptr;
    auto* rig = CameraManager::instance();
    Engine::Node* tmpl = rig ? rig->modelShadowTemplate() : nullptr;
    if (!tmpl) return nullptr;
    ++g_casters;
    auto* s = new UiModelHostShadow();
    s->m_cameraNode = Engine::Node::Instantiate(tmpl, tmpl->transform()->parent());
    s->m_cameraNode->name("UiModelHostShadow");
    s->m_cameraNode->SetActive(true);
    s->m_camera = s->m_cameraNode->GetComponent<Engine::Camera>();
    // A template without a camera still yields a counted instance, but one with no target;
    // UpdatePosition then returns early.
    if (s->m_camera) {
        s->m_camera->enabled(true);
        s->m_camera->orthographic(true);
        s->m_camera->orthographicSize(orthographicSize);
        s->m_renderTexture = Engine::RenderTexture::GetTemporary(
            1024, 1024, 16, Engine::RenderTextureFormat::RHalf, 1);
        s->m_renderTexture->name("RenderTexture_UiModelHostShadow");
        s->m_renderTexture->filterMode(Engine::FilterMode::Bilinear);
        s->m_renderTexture->wrapMode(Engine::TextureWrapMode::Clamp);
        s->m_camera->targetTexture(s->m_renderTexture.Raw());
        // The farthest depth: nothing drawn there casts.
        s->m_camera->backgroundColor({1, 1, 1, 1});
        // A first value from the template's own far plane, with zero kept out of the division;
        // UpdatePosition replaces it with the scaled range.
        const float f = s->m_camera->farClipPlane();
        s->m_lightFarReciprocal = {f, f != 0 ? 1 / f : 0, 0, 0};
        if (ShaderManager::HasShader("Hidden/QV/ShadowDepthL1"))
            s->m_camera->SetReplacementShader(ShaderManager::Get("Hidden/QV/ShadowDepthL1"),
                                              "RenderType");
    }
    return s;
}

Engine::Camera* UiModelHostShadow::camera() const {
    return m_camera.Get();
}

void UiModelHostShadow::SetInfo(float alpha, float angle, float direction) {
    // Alpha 0.3 gives a grey of 0.7 and alpha 0 gives white. The colour is kept even when there is
    // no camera node to turn.
    m_shadowColor.r = m_shadowColor.g = m_shadowColor.b = 1 - alpha;
    if (!m_cameraNode) return;
    const Engine::Vector3 e = m_cameraNode->transform()->localEulerAngles();
    m_cameraNode->transform()->localEulerAngles({angle, direction, e.z});
}

void UiModelHostShadow::UpdatePosition(Engine::Transform* center) {
    if (!center || !m_cameraNode || !m_camera) return;
    // The camera stands over the centre in world space. The offset and the view's size are in
    // the model's own units: inside the UI a model is scaled to pixels. The camera sees the
    // model's layer and spans ten such units in depth, which keeps the half-float depths fine
    // enough for a model of a few units.
    const float unit = std::max(std::fabs(center->lossyScale().y), 1e-6f);
    const Engine::Vector3 p = center->position();
    m_cameraNode->transform()->position({p.x, p.y + forcusYOffset * unit, p.z});
    m_camera->cullingMask(1 << center->node()->layer());
    m_camera->orthographicSize(orthographicSize * unit);
    m_camera->nearClipPlane(0.01f * unit);
    m_camera->farClipPlane(10 * unit);
    m_lightFarReciprocal = {10 * unit, 1 / (10 * unit), 0, 0};
    m_lightPosition = m_camera->node()->transform()->position();
    // Taken last, because the two matrices depend on the position, size and clip planes set above.
    m_lightViewProjection = m_camera->projectionMatrix() * m_camera->worldToCameraMatrix();
}

void UiModelHostShadow::ApplyProperties(Engine::Material* m) const {
    if (!m) return;
    m->DisableKeyword("_QV_MODEL_SELF_SHADOW_OFF");
    m->EnableKeyword("_QV_MODEL_SELF_SHADOW");
    m->SetTexture("_LightDepthTextureL1", m_renderTexture.Get());
    m->SetVector("_LightPositionL1",
                 Engine::Vector4(m_lightPosition.x, m_lightPosition.y, m_lightPosition.z, 0));
    m->SetMatrix("_LightViewProjectionL1", m_lightViewProjection);
    m->SetVector("_LightFarReciprocal", m_lightFarReciprocal);
    m->SetColor("_ShadowColor", m_shadowColor);
}

void UiModelHostShadow::Dispose() {
    // A second call must not lower the shared count again.
    if (disposed_) return;
    disposed_ = true;
    // The camera lets go of the target before it returns to the temporary pool, from which it can
    // be handed out again.
    if (m_camera) m_camera->targetTexture(nullptr);
    if (m_renderTexture) Engine::RenderTexture::ReleaseTemporary(m_renderTexture.Raw());
    m_renderTexture = nullptr;
    if (m_cameraNode) Engine::Object::Destroy(m_cameraNode.Raw());
    m_cameraNode = nullptr;
    --g_casters;
}

}  // namespace QVGame
