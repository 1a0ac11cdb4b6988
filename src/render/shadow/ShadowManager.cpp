/*
 * Runs two levels of shadow maps drawn by the light cameras of the CameraManager rig. Enabling a
 * level or changing a resolution marks the manager dirty; Tick, called by the late update helper,
 * leads to Update, where ToggleCameras applies rotations, targets and keywords if dirty and
 * UpdateCameras publishes positions and matrices for the shaders. Level 2 uses cameras a and b
 * with one shared map: a command buffer copies the map before b's opaque pass, and a second one
 * blurs it in b's store action. CheckInit sets this up on demand, and Clear tears it down.
 */
#include "render/shadow/ShadowManager.h"

#include <algorithm>
#include <cmath>

#include "core/LateUpdateHelper.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "graphics/Shader.h"
#include "maps/MapRootInfo.h"
#include "render/camera/CameraManager.h"
#include "render/camera/CameraTargetStoreAction.h"
#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

using Engine::RenderTextureFormat;

Engine::Ref<ShadowManager> s_instance;
// Formats and depth sizes are read when a map is allocated, so a change does not touch a live map;
// it shows once the level is toggled or its resolution changes.
RenderTextureFormat s_formatL1 = RenderTextureFormat::RHalf;
RenderTextureFormat s_formatL2 = RenderTextureFormat::ARGBHalf;
int s_depthL1 = 16, s_depthL2 = 16;
float s_offsetRate = 0.45f;
float s_maxAngleL1 = 35;
bool s_customL1 = false, s_customL2 = false;
bool s_enableRuntime = false;

// Literal copies of texts in ShaderKeywords; the two must be kept equal.
const char* const kKeywordShadowOff = "____QV_SHADOW_OFF";
const char* const kKeywordShadowScene = "_QV_SHADOW_SCENE";
const char* const kKeywordSelfShadow = "_QV_MODEL_SELF_SHADOW";

// The product the receivers multiply world positions by.
Engine::Matrix4x4 ViewProjection(Engine::Camera* camera) {
    return camera->projectionMatrix() * camera->worldToCameraMatrix();
}

Engine::Vector4 Position(Engine::Camera* camera) {
    Engine::Vector3 p = camera->transform()->position();
    return {p.x, p.y, p.z, 0};
}

Engine::RenderTexture* Temporary(int resolution, int depth, RenderTextureFormat format,
                                 Engine::FilterMode filter, const char* name) {
    auto* rt = Engine::RenderTexture::GetTemporary(resolution, resolution, depth, format, 1);
    rt->filterMode(filter);
    rt->name(name);
    return rt;
}

void FreeTemporary(Engine::Ref<Engine::RenderTexture>& texture) {
    if (texture) Engine::RenderTexture::ReleaseTemporary(texture.Get());
    texture = nullptr;
}

void Replace(Engine::Camera* camera, const char* shader) {
    if (camera) camera->SetReplacementShader(ShaderManager::Get(shader), "RenderType");
}

}  // namespace

ShadowManager::ShadowManager() = default;
ShadowManager::~ShadowManager() = default;

RenderTextureFormat ShadowManager::RT_FORMAT_L1() {
    return s_formatL1;
}

void ShadowManager::RT_FORMAT_L1(RenderTextureFormat value) {
    s_formatL1 = value;
}

RenderTextureFormat ShadowManager::RT_FORMAT_L2() {
    return s_formatL2;
}

void ShadowManager::RT_FORMAT_L2(RenderTextureFormat value) {
    s_formatL2 = value;
}

int ShadowManager::DEPTH_BUFFER_SIZE_L1() {
    return s_depthL1;
}

void ShadowManager::DEPTH_BUFFER_SIZE_L1(int value) {
    s_depthL1 = value;
}

int ShadowManager::DEPTH_BUFFER_SIZE_L2() {
    return s_depthL2;
}

void ShadowManager::DEPTH_BUFFER_SIZE_L2(int value) {
    s_depthL2 = value;
}

float ShadowManager::CAMERA_OFFSET_RATE() {
    return s_offsetRate;
}

void ShadowManager::CAMERA_OFFSET_RATE(float value) {
    s_offsetRate = value;
}

float ShadowManager::CAMERA_L1_MAX_ANGLE() {
    return s_maxAngleL1;
}

void ShadowManager::CAMERA_L1_MAX_ANGLE(float value) {
    s_maxAngleL1 = value;
}

bool ShadowManager::CUSTOM_CAMERA_L1_ROTATION() {
    return s_customL1;
}

void ShadowManager::CUSTOM_CAMERA_L1_ROTATION(bool value) {
    s_customL1 = value;
}

bool ShadowManager::CUSTOM_CAMERA_L2_ROTATION() {
    return s_customL2;
}

void ShadowManager::CUSTOM_CAMERA_L2_ROTATION(bool value) {
    s_customL2 = value;
}

bool ShadowManager::enableRuntime() {
    return s_enableRuntime;
}

void ShadowManager::enableRuntime(bool value) {
    s_enableRuntime = value;
}

// Creates the manager on demand, including after Clear. The new object has no cameras until a
// level is enabled and CheckInit runs.
ShadowManager* ShadowManager::instance() {
    if (!s_instance) s_instance = Engine::MakeRef<ShadowManager>();
    return s_instance.Get();
}

bool ShadowManager::supportL1() {
    return Engine::Graphics::SupportsRenderTextureFormat(s_formatL1);
}

bool ShadowManager::supportL2() {
    return Engine::Graphics::SupportsRenderTextureFormat(s_formatL2);
}

bool ShadowManager::isL1Enabled() const {
    return m_enabledL1;
}

bool ShadowManager::isL2Enabled() const {
    return isL1Enabled() && m_enabledL2;
}

Engine::RenderTexture* ShadowManager::shadowMapL1() const {
    return m_shadowMapL1.Get();
}

Engine::RenderTexture* ShadowManager::shadowMapL2() const {
    return m_shadowMapL2.Get();
}

Engine::RenderTexture* ShadowManager::blurTarget() const {
    return m_blurTemp.Get();
}

bool ShadowManager::inited() const {
    return m_inited;
}

void ShadowManager::EnableCascadeLevel1(bool enabled) {
    if (!supportL1() || m_enabledL1 == enabled) return;
    m_enabledL1 = enabled;
    CheckInit();
    m_dirty = true;
}

// Three flags take part: m_enabledL2 is the request, m_supportL2 the map's permission, and
// m_supportAndEnabledL2 both together. On a map without permission the request is only remembered,
// and OnSceneLoaded combines it with the permission of the next map.
void ShadowManager::EnableCascadeLevel2(bool enabled) {
    if (!supportL2() || m_enabledL2 == enabled) return;
    m_enabledL2 = enabled;
    m_supportAndEnabledL2 = enabled && m_supportL2;
    if (!m_supportL2) return;
    CheckInit();
    m_dirty = true;
}

void ShadowManager::SetShadowMapResolution(int resolution) {
    SetShadowMapResolutionL1(resolution);
    SetShadowMapResolutionL2(resolution);
}

void ShadowManager::SetShadowMapResolutionL1(int resolution) {
    if (m_shadowMapResolutionL1 == resolution) return;
    m_shadowMapResolutionL1 = resolution;
    m_dirty = true;
    // Tells the next texture update to give up the old map and allocate one of the new size; the
    // live map keeps its size until then.
    m_resolutionChangedL1 = true;
}

void ShadowManager::SetShadowMapResolutionL2(int resolution) {
    if (m_shadowMapResolutionL2 == resolution) return;
    m_shadowMapResolutionL2 = resolution;
    m_dirty = true;
    m_resolutionChangedL2 = true;
}

void ShadowManager::SetCloseFitDistance(float distance) {
    m_closeFitDistance = distance;
}

void ShadowManager::EnableRealtimeL2(bool enabled) {
    m_enabledRealtimeL2 = enabled;
}

// May be called before the cameras exist: the size is stored and InitCameras applies it. The
// rotation node is placed on its local z at the offset rate times the size, so size 10 at the
// default rate gives 4.5.
void ShadowManager::SetCameraSizeL1(float size) {
    m_cameraSizeL1 = size;
    if (m_cameraL1) m_cameraL1->orthographicSize(size);
    auto* rig = CameraManager::instance();
    if (rig && rig->shadowCameraRotationL1())
        rig->shadowCameraRotationL1()->localPosition({0, 0, s_offsetRate * size});
}

void ShadowManager::SetCameraSizeL2(float size) {
    m_cameraSizeL2 = size;
    if (m_cameraL2a) m_cameraL2a->orthographicSize(size);
    if (m_cameraL2b) m_cameraL2b->orthographicSize(size);
    auto* rig = CameraManager::instance();
    if (rig && rig->shadowCameraRotationL2())
        rig->shadowCameraRotationL2()->localPosition({0, 0, s_offsetRate * size});
}

void ShadowManager::Pause() {
    if (!m_paused) m_dirty = true;
    m_paused = true;
}

// The dirty flag is needed here because a paused Update has switched the cameras off, and
// ToggleCameras applies the enabled states again only when dirty.
void ShadowManager::Resume() {
    if (m_paused) m_dirty = true;
    m_paused = false;
}

void ShadowManager::SetDirty() {
    m_dirty = true;
}

// Without map information the earlier light angles and level 2 permission stay, but the depth
// shaders are still chosen anew for optimizedMap.
void ShadowManager::OnSceneLoaded(MapRootInfo* mapRootInfo, bool optimizedMap) {
    if (mapRootInfo) {
        m_supportL2 = mapRootInfo->shadowEnable;
        m_supportAndEnabledL2 = mapRootInfo->shadowEnable && m_enabledL2;
        m_shadowDirection = mapRootInfo->shadowDirection;
        m_shadowAngle = mapRootInfo->shadowAngle;
        m_dirty = true;
        m_mapChanged = true;
    }
    m_optimizedMap = optimizedMap;
    UpdateCameraL2aReplacementShader();
    UpdateCameraL2bReplacementShader();
}

// instance() creates a manager if there is none, so the clear hooks run in that case too. The
// teardown block depends on camera b, which CheckInit fetches from the rig.
void ShadowManager::Clear() {
    ShadowManager* self = instance();
    self->OnPreClear();
    if (self->m_cameraL2b) {
        Memory::DestroyNull(self->m_lateUpdateHelper);
        self->EnableCascadeLevel1(false);
        self->EnableCascadeLevel2(false);
        // A paused manager would skip the update that releases the targets and resets the
        // keywords, leaving them behind for the next manager.
        self->m_paused = false;
        self->m_dirty = true;
        // With both levels off, this Update frees the targets still held, binds null in their
        // place and empties the command buffers; it has to run while the cameras and buffers are
        // still at hand.
        self->Update();
        // The callback holds a counted reference to this manager; while it stays set, the manager
        // cannot be freed.
        if (self->m_cameraTargetStoreActionL2b) self->m_cameraTargetStoreActionL2b->custom(nullptr);
        self->m_cameraL2b->RemoveCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque,
                                               self->m_bufferL2BackupA.Get());
        self->m_bufferL2BackupA = nullptr;
        self->m_bufferL2BlurB = nullptr;
        Memory::DestroyNull(self->m_materialBlur);
        Memory::DestroyNull(self->m_materialBackup);
    }
    // Keeps the object alive while s_instance is cleared, so OnPostClear runs on a valid object
    // that is no longer the current one.
    Engine::Ref<ShadowManager> keep = s_instance;
    s_instance = nullptr;
    keep->OnPostClear();
}

// One-time setup behind the first effective enable. The shader registry must already hold the blur
// and backup shaders, since CreateMaterial raises otherwise and m_inited stays false.
void ShadowManager::CheckInit() {
    if (m_inited) return;
    auto* rig = CameraManager::instance();
    m_cameraL1 = rig ? rig->shadowCameraL1() : nullptr;
    m_cameraL2b = rig ? rig->shadowCameraL2b() : nullptr;
    m_cameraL2a = rig ? rig->shadowCameraL2a() : nullptr;
    m_materialBlur = ShaderManager::CreateMaterial("Hidden/QV/ShadowBlur");
    m_materialBackup = ShaderManager::CreateMaterial("Hidden/QV/ShadowBackup");
    InitCameras();
    if (m_cameraL1 && m_cameraL1->transform()->parent()) {
        m_lateUpdateHelper =
            m_cameraL1->transform()->parent()->node()->GetOrAddComponent<LateUpdateHelper>();
        m_lateUpdateHelper->SetLateUpdateFunc(&ShadowManager::Tick);
    }
    m_inited = true;
    CheckInitEx();
}

void ShadowManager::InitCameras() {
    if (m_cameraL1) {
        m_cameraTargetStoreActionL1 = CameraTargetStoreAction::GetOrCreate(m_cameraL1->node());
        m_cameraTargetStoreActionL1->discardDepth = true;
    }
    if (m_cameraL2b) {
        m_cameraTargetStoreActionL2b = CameraTargetStoreAction::GetOrCreate(m_cameraL2b->node());
        Engine::Ref<ShadowManager> self(this);
        m_cameraTargetStoreActionL2b->custom([self]() { self->CustomStoreActionL2B(); });
    }
    SetCameraSizeL1(m_cameraSizeL1);
    SetCameraSizeL2(m_cameraSizeL2);
    Replace(m_cameraL1.Get(), "Hidden/QV/ShadowDepthL1");
    UpdateCameraL2aReplacementShader();
    UpdateCameraL2bReplacementShader();
    // Both buffers start empty and are filled by RebuildBuffers. Only the backup one is attached
    // to camera b; the blur one is executed by hand in CustomStoreActionL2B.
    m_bufferL2BackupA = Engine::MakeRef<Engine::CommandBuffer>();
    m_bufferL2BackupA->name = "ShadowBackupA";
    m_bufferL2BlurB = Engine::MakeRef<Engine::CommandBuffer>();
    m_bufferL2BlurB->name = "ShadowBlurB";
    if (m_cameraL2b)
        m_cameraL2b->AddCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque,
                                      m_bufferL2BackupA.Get());
}

void ShadowManager::CheckInitEx() {}

void ShadowManager::Tick() {
    if (s_instance) s_instance->Update();
}

void ShadowManager::Update() {
    // Returns before m_dirty is cleared, so changes made during a pause are applied by the first
    // Update after Resume.
    if (m_paused) {
        SetCamerasEnabled(false, false);
        return;
    }
    ToggleCameras();
    UpdateCameras();
    // Cleared last, because UpdateCameras also reads it to force a level 2 redraw after a change.
    m_dirty = false;
}

void ShadowManager::SetCamerasEnabled(bool l1, bool l2) {
    if (m_cameraL1) m_cameraL1->enabled(l1);
    if (m_cameraL2a) m_cameraL2a->enabled(l2);
    if (m_cameraL2b) m_cameraL2b->enabled(l2);
}

void ShadowManager::ToggleCameras() {
    if (!m_dirty) return;
    auto* rig = CameraManager::instance();
    if (m_mapChanged && rig) {
        Engine::Vector3 e(m_shadowAngle, m_shadowDirection, 45);
        // Level 2 takes the map's angles as they are, which is why this comes before e.x is
        // clamped for level 1.
        if (!s_customL2 && rig->shadowCameraRotationL2())
            rig->shadowCameraRotationL2()->localEulerAngles(e);
        if (!s_customL1 && rig->shadowCameraRotationL1()) {
            // Limits the level 1 pitch to 90 degrees plus or minus the maximum angle: 55 to 125 at
            // the default 35, so a map angle of 30 becomes 55 and one of 60 is kept.
            e.x = std::max(std::min(e.x, 90 + s_maxAngleL1), 90 - s_maxAngleL1);
            rig->shadowCameraRotationL1()->localEulerAngles(e);
        }
    }
    SetCamerasEnabled(m_enabledL1, m_supportAndEnabledL2);
    UpdateRenderTextures();
    ShaderManager::SetKeywordEnabled(kKeywordShadowOff, !m_enabledL1);
    ShaderManager::SetKeywordEnabled(kKeywordShadowScene, m_supportAndEnabledL2);
    ShaderManager::SetKeywordEnabled(kKeywordSelfShadow, m_supportAndEnabledL2);
}

void ShadowManager::UpdateCameras() {
    if (!m_enabledL1 && !m_supportAndEnabledL2) return;
    if (m_cameraL1) {
        float f = m_cameraL1->farClipPlane();
        Engine::Shader::SetGlobalVector(ShaderIDs::LightFarReciprocal,
                                        {f, Engine::Mathf::SafeDivide(1, f), 0, 0});
    }
    if (m_enabledL1 && m_cameraL1) {
        Engine::Shader::SetGlobalVector(ShaderIDs::LightPositionL1, Position(m_cameraL1.Get()));
        Engine::Shader::SetGlobalMatrix(ShaderIDs::LightViewProjectionL1,
                                        ViewProjection(m_cameraL1.Get()));
    }
    if (m_supportAndEnabledL2 && m_cameraL2b) {
        ForceFitScene(m_cameraL2b.Get(), m_shadowMapResolutionL2, m_closeFitDistance,
                      m_enabledRealtimeL2 || m_dirty);
        if (m_cameraL2a) m_cameraL2a->enabled(m_cameraL2b->enabled());
        // On a frame without a level 2 draw the globals keep the values of the last draw, which
        // still fit the map's contents.
        if (m_cameraL2b->enabled()) {
            if (m_cameraL2a)
                m_cameraL2a->transform()->localPosition(m_cameraL2b->transform()->localPosition());
            Engine::Shader::SetGlobalVector(ShaderIDs::LightPositionL2,
                                            Position(m_cameraL2b.Get()));
            Engine::Shader::SetGlobalMatrix(ShaderIDs::LightViewProjectionL2,
                                            ViewProjection(m_cameraL2b.Get()));
        }
    }
}

// Decides whether the level 2 map is redrawn and, if so, shifts the camera by less than a texel on
// each axis to line the view up with a fixed texel grid. Without that shift, shadow edges would
// shimmer as the rig moves.
void ShadowManager::ForceFitScene(Engine::Camera* camera, int resolution, float distance,
                                  bool realtime) {
    Engine::Transform* t = camera->transform();
    // Removes the previous shift before measuring; otherwise o, the world origin as seen from the
    // camera, would include it.
    t->localPosition({0, 0, 0});
    Engine::Matrix4x4 m = t->worldToLocalMatrix();
    Engine::Vector3 o(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
    bool render = s_enableRuntime || realtime;
    if (!render) {
        Engine::Vector3 d = m_lastCameraL2WolrdPos - o;
        // Squared on both sides to avoid a root. With a distance of 2, a move of (1, 1, 1) gives 3
        // and is skipped, while (2, 0, 0) gives 4 and redraws. A distance of 0 redraws at each
        // update.
        render = Engine::Vector3::Dot(d, d) >= distance * distance;
    }
    camera->enabled(render);
    if (!render) return;
    m_lastCameraL2WolrdPos = o;
    // World size of one texel: the orthographic size is half the height of the view, so size 5 at
    // resolution 100 gives 10 / 100 = 0.1.
    float texel = Engine::Mathf::SafeDivide(2 * camera->orthographicSize(), float(resolution));
    if (texel <= 0) return;
    // Leaves the remainder within one texel. With a texel of 0.1, 3.27 gives 0.07, and -3.27 gives
    // 0.03 because floor rounds down to -33 texels, so the shift points the same way on either
    // side of zero.
    auto snap = [texel](float v) { return v - texel * std::floor(v / texel); };
    t->localPosition({snap(o.x), snap(o.y), snap(o.z)});
}

void ShadowManager::UpdateRenderTextures() {
    bool changedL1 = UpdateRenderTexturesL1();
    bool changedL2 = UpdateRenderTexturesL2();
    m_resolutionChangedL1 = false;
    m_resolutionChangedL2 = false;
    if (changedL1) {
        if (m_cameraL1) m_cameraL1->targetTexture(m_shadowMapL1.Get());
        if (m_cameraTargetStoreActionL1)
            m_cameraTargetStoreActionL1->targetTexture(m_shadowMapL1.Get());
        Engine::Shader::SetGlobalTexture(ShaderIDs::LightDepthTextureL1, m_shadowMapL1.Get());
    }
    if (changedL2) {
        if (m_cameraL2a) m_cameraL2a->targetTexture(m_shadowMapL2.Get());
        if (m_cameraL2b) m_cameraL2b->targetTexture(m_shadowMapL2.Get());
        Engine::Shader::SetGlobalTexture(ShaderIDs::LightDepthTextureL2a, m_blurTemp.Get());
        Engine::Shader::SetGlobalTexture(ShaderIDs::LightDepthTextureL2b, m_shadowMapL2.Get());
        RebuildBuffers();
    }
}

bool ShadowManager::UpdateRenderTexturesL1() {
    bool changed = false;
    if (m_shadowMapL1 && (m_resolutionChangedL1 || !m_enabledL1)) {
        // Detached before release, or the camera would go on drawing into a texture the pool may
        // hand to someone else.
        if (m_cameraL1) m_cameraL1->targetTexture(nullptr);
        FreeTemporary(m_shadowMapL1);
        changed = true;
    }
    if (m_enabledL1 && !m_shadowMapL1) {
        m_shadowMapL1 = Temporary(m_shadowMapResolutionL1, s_depthL1, s_formatL1,
                                  Engine::FilterMode::Point, "RenderTexture_ShadowMapL1");
        changed = true;
    }
    return changed;
}

bool ShadowManager::UpdateRenderTexturesL2() {
    bool changed = false;
    if (m_shadowMapL2 && (m_resolutionChangedL2 || !m_supportAndEnabledL2)) {
        if (m_cameraL2a) m_cameraL2a->targetTexture(nullptr);
        if (m_cameraL2b) m_cameraL2b->targetTexture(nullptr);
        FreeTemporary(m_shadowMapL2);
        FreeTemporary(m_blurTemp);
        changed = true;
    }
    if (m_supportAndEnabledL2 && !m_shadowMapL2) {
        m_shadowMapL2 = Temporary(m_shadowMapResolutionL2, s_depthL2, s_formatL2,
                                  Engine::FilterMode::Bilinear, "RenderTexture_ShadowMapL2");
        // Shares size, format and lifetime with the map, so the blur passes can go back and forth
        // between them. It needs no depth because only fullscreen passes write to it.
        m_blurTemp = Temporary(m_shadowMapResolutionL2, 0, s_formatL2, Engine::FilterMode::Bilinear,
                               "RenderTexture_ShadowMapBlur");
        changed = true;
    }
    return changed;
}

void ShadowManager::RebuildBuffers() {
    if (!m_bufferL2BackupA || !m_bufferL2BlurB) return;
    m_bufferL2BackupA->Clear();
    m_bufferL2BlurB->Clear();
    // After a release the buffers stay cleared, so neither still refers to the returned textures.
    if (!m_shadowMapL2 || !m_blurTemp) return;
    Engine::RenderTexture* map = m_shadowMapL2.Get();
    Engine::RenderTexture* blur = m_blurTemp.Get();
    CommandBufferEx::BlitFullscreenTriangle(m_bufferL2BackupA.Get(), map, blur,
                                            m_materialBackup.Get(), false);
    // Two texels in texture coordinates: 2 / 1024 is about 0.00195 at resolution 1024.
    float step = Engine::Mathf::SafeDivide(2, float(m_shadowMapResolutionL2));
    const int offsets = Engine::Shader::PropertyToID("offsets");
    m_bufferL2BlurB->SetGlobalVector(offsets, {step, 0, 0, 0});
    CommandBufferEx::BlitFullscreenTriangle(m_bufferL2BlurB.Get(), map, blur, m_materialBlur.Get(),
                                            false);
    // The second pass blurs vertically and goes from the temporary back to the map, so the result
    // ends up in the texture bound as L2b. The offset is recorded between the blits, since each
    // pass uses the value set before it.
    m_bufferL2BlurB->SetGlobalVector(offsets, {0, step, 0, 0});
    CommandBufferEx::BlitFullscreenTriangle(m_bufferL2BlurB.Get(), blur, map, m_materialBlur.Get(),
                                            false);
}

void ShadowManager::UpdateCameraL2aReplacementShader() {
    Replace(m_cameraL2a.Get(), m_optimizedMap ? "Hidden/QV/ShadowDepthL2AOptimized"
                                              : "Hidden/QV/ShadowDepthL2AOrigin");
}

// The L2BOrigin shader is optional: its presence is tested first because Get would raise. Camera a
// has no such fallback.
void ShadowManager::UpdateCameraL2bReplacementShader() {
    bool origin = !m_optimizedMap && ShaderManager::HasShader("Hidden/QV/ShadowDepthL2BOrigin");
    Replace(m_cameraL2b.Get(),
            origin ? "Hidden/QV/ShadowDepthL2BOrigin" : "Hidden/QV/ShadowDepthL2B");
}

void ShadowManager::CustomStoreActionL2B() {
    if (!m_shadowMapL2 || !m_bufferL2BlurB) return;
    Engine::RenderTexture::active(m_shadowMapL2.Get());
    Engine::Graphics::ExecuteCommandBuffer(m_bufferL2BlurB.Get());
    // Leaves the shadow map no longer active, so later drawing does not land in it.
    Engine::RenderTexture::active(nullptr);
}

void ShadowManager::OnPreClear() {}

void ShadowManager::OnPostClear() {}

}  // namespace QVGame
