/*
 * Draws the mirror image of a water surface with a second camera, driven by the renderer's
 * onWillRender event. Awake subscribes, Start finds the camera and the material, and OnWillRender
 * then filters the calls and passes them down through Being and RenderHelpCameras to
 * GetRenderTexture and RenderReflectionFor. The target comes from the temporary pool, and
 * ReleaseTarget gives it back after detaching it from its users.
 */
#include "render/water/PlanarReflection.h"

#include <cmath>

#include "base/Error.h"
#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"
#include "render/camera/CameraTargetStoreAction.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

constexpr int kWaterLayer = 4;

float Dot(const Engine::Vector4& a, const Engine::Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Takes v as a column vector and keeps w undivided, as the clip plane arithmetic in
// CalculateObliqueMatrix needs it.
Engine::Vector4 Multiply(const Engine::Matrix4x4& m, const Engine::Vector4& v) {
    float r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m.Get(i, 0) * v.x + m.Get(i, 1) * v.y + m.Get(i, 2) * v.z + m.Get(i, 3) * v.w;
    return {r[0], r[1], r[2], r[3]};
}

}  // namespace

PlanarReflection::PlanarReflection() = default;
PlanarReflection::~PlanarReflection() = default;

Engine::RenderTexture* PlanarReflection::renderTexture() const {
    return m_renderTexture.Get();
}

void PlanarReflection::Awake() {
    m_renderer = node()->GetComponent<Engine::Renderer>();
    if (!m_renderer) return;
    // The handler holds a counted reference to its own component, a cycle that lasts until
    // OnDestroyed unsubscribes and clears it.
    Engine::Ref<PlanarReflection> self(this);
    m_handler = [self](Engine::Camera* camera) { self->OnWillRender(camera); };
    m_renderer->onWillRender.Add(m_handler);
}

void PlanarReflection::Start() {
    auto* rig = CameraManager::instance();
    if (!rig) throw Engine::Error("PlanarReflection needs the camera rig");
    // Until this is set, OnWillRender gets no further than setting the layer.
    m_reflectionCamera = rig->reflectionCamera();
    if (!shareMaterial && m_renderer) shareMaterial = m_renderer->sharedMaterial();
}

void PlanarReflection::OnDestroyed() {
    // Unsubscribing comes first, so that no later draw can fetch a new target after the release.
    if (m_renderer) m_renderer->onWillRender.Remove(m_handler);
    m_handler = nullptr;
    ReleaseTarget();
}

void PlanarReflection::ReleaseTarget() {
    if (!m_renderTexture) return;
    // Nothing may keep drawing into, or sampling, a target that went back to the pool.
    Engine::RenderTexture* old = m_renderTexture.Get();
    // Each user is cleared only if it still points at this target; a texture set by other code
    // stays.
    if (m_reflectionCamera && m_reflectionCamera->targetTexture() == old) {
        m_reflectionCamera->targetTexture(nullptr);
        if (auto* store = m_reflectionCamera->node()->GetComponent<CameraTargetStoreAction>())
            if (store->targetTexture() == old) store->targetTexture(nullptr);
    }
    if (shareMaterial && shareMaterial->GetTexture("_ReflectionTex") == old)
        shareMaterial->SetTexture("_ReflectionTex", nullptr);
    Engine::RenderTexture::ReleaseTemporary(old);
    // Dropped last, so that the pointer in old is still backed by a reference during the steps
    // above.
    m_renderTexture = nullptr;
}

void PlanarReflection::OnWillRender(Engine::Camera* camera) {
    if (!isActiveAndEnabled() || !camera) return;
    auto* rig = CameraManager::instance();
    if (!rig || camera != rig->sceneCamera()) return;
    node()->layer(kWaterLayer);
    Being(camera);
}

// Binds the target to the material only after the reflection was drawn into it. Binding on every
// call also covers a target that was replaced because the size changed.
void PlanarReflection::Being(Engine::Camera* currentCam) {
    RenderHelpCameras(currentCam);
    if (m_reflectionCamera && shareMaterial)
        shareMaterial->SetTexture("_ReflectionTex", m_reflectionCamera->targetTexture());
}

void PlanarReflection::RenderHelpCameras(Engine::Camera* currentCam) {
    if (!m_reflectionCamera) return;
    // GetRenderTexture may release the old target and detach it from this camera, so the
    // assignment has to follow it.
    m_reflectionCamera->targetTexture(GetRenderTexture(currentCam));
    RenderReflectionFor(currentCam, m_reflectionCamera.Get());
}

Engine::RenderTexture* PlanarReflection::GetRenderTexture(Engine::Camera* cam) {
    // Half the size, rounded down: 1001 pixels give 500. The same rounding on each call is what
    // lets the comparison below find the target unchanged.
    int w = int(std::floor(float(cam->pixelWidth()) * 0.5f));
    int h = int(std::floor(float(cam->pixelHeight()) * 0.5f));
    if (m_renderTexture && m_renderTexture->width() == w && m_renderTexture->height() == h)
        return m_renderTexture.Get();
    ReleaseTarget();
    auto format = Engine::Graphics::SupportsRenderTextureFormat(Engine::RenderTextureFormat::RGB565)
                      ? Engine::RenderTextureFormat::RGB565
                      : Engine::RenderTextureFormat::Default;
    m_renderTexture = Engine::RenderTexture::GetTemporary(w, h, 16, format, 1);
    m_renderTexture->name("WaterReflection");
    return m_renderTexture.Get();
}

void PlanarReflection::RenderReflectionFor(Engine::Camera* cam, Engine::Camera* reflectCamera) {
    if (!reflectCamera || !shareMaterial) return;
    // Mirroring reverses the winding of each triangle, so with normal culling the front faces
    // would vanish and the back faces show.
    Engine::Graphics::invertCulling(true);
    Engine::Vector3 p = transform()->position();
    Engine::Vector3 n = transform()->up();
    // The plane is stored as normal and distance, raised by the offset: a level surface at height
    // 10 with offset 0.07 gives (0, 1, 0, -10.07).
    Engine::Vector4 plane(n.x, n.y, n.z, -Engine::Vector3::Dot(n, p) - clipPlaneOffset);
    // The zeros are just a start value; CalculateReflectionMatrix overwrites all sixteen entries.
    Engine::Matrix4x4 zero;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) zero.Set(r, c, 0);
    Engine::Matrix4x4 reflection = CalculateReflectionMatrix(zero, plane);
    // The product mirrors a world point first and applies the scene camera's view second.
    reflectCamera->worldToCameraMatrix(cam->worldToCameraMatrix() * reflection);
    // Reads the view matrix set just above, so it cannot move ahead of that line.
    Engine::Vector4 clip = CameraSpacePlane(reflectCamera, p, n, 1);
    reflectCamera->projectionMatrix(CalculateObliqueMatrix(cam->projectionMatrix(), clip));
    Engine::Transform* ct = cam->transform();
    // The transform is moved to the mirrored place too: over the plane at 10.07 a camera at height
    // 12 goes to 8.14. The pitch changes sign, while yaw and roll are copied.
    reflectCamera->transform()->position(reflection.MultiplyPoint(ct->position()));
    Engine::Vector3 e = ct->eulerAngles();
    reflectCamera->transform()->eulerAngles({-e.x, e.y, e.z});
    auto* store = reflectCamera->node()->GetComponent<CameraTargetStoreAction>();
    // Depth is discarded only on a store action created here; one that already exists keeps its
    // own setting.
    if (!store) {
        store = CameraTargetStoreAction::GetOrCreate(reflectCamera->node());
        store->discardDepth = true;
    }
    store->targetTexture(m_renderTexture.Get());
    // Culling goes back to normal even when the render raises.
    struct Restore {
        ~Restore() { Engine::Graphics::invertCulling(false); }
    } restore;
    reflectCamera->Render();
}

// Mirrors a point by taking away twice its distance from the plane along the normal, which holds
// only for a normal of length 1. For (0, 1, 0, -10.07) the second row is 0, -1, 0, 20.14, so
// height 12 becomes 8.14.
Engine::Matrix4x4 PlanarReflection::CalculateReflectionMatrix(Engine::Matrix4x4 m,
                                                              const Engine::Vector4& plane) {
    float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    const float rows[4][4] = {{1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d},
                              {-2 * b * a, 1 - 2 * b * b, -2 * b * c, -2 * b * d},
                              {-2 * c * a, -2 * c * b, 1 - 2 * c * c, -2 * c * d},
                              {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) m.Set(r, col, rows[r][col]);
    return m;
}

// Gives the plane through pos, shifted by clipPlaneOffset along the normal, in the camera's space;
// sideSign -1 would turn it to face the other way. With sideSign 1 and an identity view, pos (0,
// 10, 0) and an upward normal give (0, 1, 0, -10.07).
Engine::Vector4 PlanarReflection::CameraSpacePlane(Engine::Camera* cam, const Engine::Vector3& pos,
                                                   const Engine::Vector3& normal, float sideSign) {
    Engine::Vector3 q = pos + normal * clipPlaneOffset;
    Engine::Matrix4x4 m = cam->worldToCameraMatrix();
    Engine::Vector3 cpos = m.MultiplyPoint(q);
    Engine::Vector3 cnormal = m.MultiplyVector(normal).Normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -Engine::Vector3::Dot(cpos, cnormal)};
}

// Replaces the near plane of the projection by clipPlane. The new third row plus the fourth equals
// the scaled plane, so depth is -w exactly on the plane. The scale makes the plane's product with
// q equal 2; w is 1 there, so the depth at q is 2 - 1 = 1, still on the far plane.
Engine::Matrix4x4 PlanarReflection::CalculateObliqueMatrix(Engine::Matrix4x4 projection,
                                                           const Engine::Vector4& clipPlane) {
    Engine::Vector4 q = Multiply(projection.Inverse(), {Sgn(clipPlane.x), Sgn(clipPlane.y), 1, 1});
    float scale = Engine::Mathf::SafeDivide(2, Dot(clipPlane, q));
    Engine::Vector4 c(clipPlane.x * scale, clipPlane.y * scale, clipPlane.z * scale,
                      clipPlane.w * scale);
    projection.Set(2, 0, c.x - projection.Get(3, 0));
    projection.Set(2, 1, c.y - projection.Get(3, 1));
    projection.Set(2, 2, c.z - projection.Get(3, 2));
    projection.Set(2, 3, c.w - projection.Get(3, 3));
    return projection;
}

// Zero has to stay 0: a clip plane with no x and y part then puts q at the middle of the far plane
// instead of a corner.
float PlanarReflection::Sgn(float a) {
    if (a > 0) return 1;
    if (a < 0) return -1;
    return 0;
}

}  // namespace QVGame
