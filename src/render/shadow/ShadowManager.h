#pragma once
// The client's own two-level shadows, drawn by the rig's three shadow cameras. Level 1 is one
// depth map of the characters around the view, rendered every frame; level 2 is the scene's
// map, drawn by two cameras into one target, blurred, and re-rendered only when its view origin
// moved at least the close-fit distance, a setting changed, or real-time mode is on. Level 2
// runs only while the loaded map allows it. Scripts choose levels, sizes and resolutions; the
// manager owns the targets, the two command buffers, the two materials and the global values.
// A plain process-wide singleton made on first read of `instance`; a late-update helper on the
// rig ticks it. Main thread only.
#include "base/Maths.h"
#include "base/Ref.h"
#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "scene/Transform.h"

namespace QVGame {

class CameraTargetStoreAction;
class LateUpdateHelper;
class MapRootInfo;

class ShadowManager : public Engine::RefCounted {
public:
    ShadowManager();
    ~ShadowManager() override;

    QV_PROPERTY static Engine::RenderTextureFormat RT_FORMAT_L1();
    QV_PROPERTY static void RT_FORMAT_L1(Engine::RenderTextureFormat value);
    QV_PROPERTY static Engine::RenderTextureFormat RT_FORMAT_L2();
    QV_PROPERTY static void RT_FORMAT_L2(Engine::RenderTextureFormat value);
    QV_PROPERTY static int DEPTH_BUFFER_SIZE_L1();
    QV_PROPERTY static void DEPTH_BUFFER_SIZE_L1(int value);
    QV_PROPERTY static int DEPTH_BUFFER_SIZE_L2();
    QV_PROPERTY static void DEPTH_BUFFER_SIZE_L2(int value);
    // The rotation node of each level sits at (0, 0, rate x camera size).
    QV_PROPERTY static float CAMERA_OFFSET_RATE();
    QV_PROPERTY static void CAMERA_OFFSET_RATE(float value);
    // Degrees either side of straight down that the level-1 pitch may take.
    QV_PROPERTY static float CAMERA_L1_MAX_ANGLE();
    QV_PROPERTY static void CAMERA_L1_MAX_ANGLE(float value);
    QV_PROPERTY static bool CUSTOM_CAMERA_L1_ROTATION();
    QV_PROPERTY static void CUSTOM_CAMERA_L1_ROTATION(bool value);
    QV_PROPERTY static bool CUSTOM_CAMERA_L2_ROTATION();
    QV_PROPERTY static void CUSTOM_CAMERA_L2_ROTATION(bool value);
    // Level 2 re-renders every frame.
    QV_PROPERTY static bool enableRuntime();
    QV_PROPERTY static void enableRuntime(bool value);

    QV_PROPERTY static ShadowManager* instance();
    QV_PROPERTY static bool supportL1();
    QV_PROPERTY static bool supportL2();
    QV_PROPERTY bool isL1Enabled() const;
    // Level 1 and the scripts' wish for level 2; the map's switch is not considered.
    QV_PROPERTY bool isL2Enabled() const;

    void EnableCascadeLevel1(bool enabled);
    void EnableCascadeLevel2(bool enabled);
    void SetShadowMapResolution(int resolution);
    void SetShadowMapResolutionL1(int resolution);
    void SetShadowMapResolutionL2(int resolution);
    void SetCloseFitDistance(float distance);
    void EnableRealtimeL2(bool enabled);
    void SetCameraSizeL1(float size);
    void SetCameraSizeL2(float size);
    void Pause();
    void Resume();
    void SetDirty();
    // After a map loads: its shadow switch and angles (none keeps the last map's), and whether
    // the map is the optimised kind, which picks the level-2 replacement shaders.
    void OnSceneLoaded(MapRootInfo* mapRootInfo, bool optimizedMap);
    // Tears the system down, also while paused, and drops the singleton; the next read of
    // `instance` makes a fresh one.
    static void Clear();

    // Read by scripts and tests.
    QV_PROPERTY Engine::RenderTexture* shadowMapL1() const;
    QV_PROPERTY Engine::RenderTexture* shadowMapL2() const;
    QV_PROPERTY Engine::RenderTexture* blurTarget() const;
    QV_PROPERTY bool inited() const;

private:
    void CheckInit();
    void InitCameras();
    void CheckInitEx();
    static void Tick();
    void Update();
    void ToggleCameras();
    void UpdateCameras();
    void ForceFitScene(Engine::Camera* camera, int resolution, float distance, bool realtime);
    void UpdateRenderTextures();
    bool UpdateRenderTexturesL1();
    bool UpdateRenderTexturesL2();
    void UpdateCameraL2aReplacementShader();
    void UpdateCameraL2bReplacementShader();
    void CustomStoreActionL2B();
    void RebuildBuffers();
    void SetCamerasEnabled(bool l1, bool l2);
    void OnPreClear();
    void OnPostClear();

    bool m_inited = false;
    bool m_enabledL1 = false;
    bool m_enabledL2 = false;
    bool m_supportL2 = false;
    bool m_supportAndEnabledL2 = false;
    bool m_paused = false;
    bool m_dirty = false;
    bool m_mapChanged = false;
    bool m_resolutionChangedL1 = false;
    bool m_resolutionChangedL2 = false;
    bool m_optimizedMap = false;
    bool m_enabledRealtimeL2 = false;
    float m_cameraSizeL1 = 9;
    float m_cameraSizeL2 = 16;
    float m_shadowDirection = 0;
    float m_shadowAngle = 90;
    int m_shadowMapResolutionL1 = 512;
    int m_shadowMapResolutionL2 = 512;
    float m_closeFitDistance = 0.3f;
    Engine::Vector3 m_lastCameraL2WolrdPos;
    Engine::Ref<Engine::Camera> m_cameraL1, m_cameraL2a, m_cameraL2b;
    Engine::Ref<CameraTargetStoreAction> m_cameraTargetStoreActionL1;
    Engine::Ref<CameraTargetStoreAction> m_cameraTargetStoreActionL2b;
    Engine::Ref<Engine::RenderTexture> m_shadowMapL1, m_shadowMapL2, m_blurTemp;
    Engine::Ref<Engine::Material> m_materialBlur, m_materialBackup;
    Engine::Ref<Engine::CommandBuffer> m_bufferL2BackupA, m_bufferL2BlurB;
    Engine::Ref<LateUpdateHelper> m_lateUpdateHelper;
};

}  // namespace QVGame
