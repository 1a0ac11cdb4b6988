#pragma once
// Renders the renderers of the layers in its culling mask into its target texture, or the
// screen, within its viewport rectangle. Cameras render in order of depth during the frame's
// render step. Per render: global pre-cull (disabling the camera there cancels the render),
// cull, will-render on each visible renderer, pre-render (a target set there applies), clear,
// the buffers before opaque, the opaque queues (<= 2500, front to back, renderers that share
// mesh, material and block drawn instanced), the buffers after opaque, the transparent queues
// (back to front), the buffers after everything, post-render. Target and viewport are bound
// again after each buffer. World-to-camera looks down -z.
#include <map>
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "graphics/CommandBuffer.h"
#include "graphics/RenderTexture.h"
#include "graphics/Shader.h"
#include "scene/Component.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

enum class CameraEvent {
    BeforeDepthTexture = 0,
    AfterDepthTexture = 1,
    BeforeFinalPass = 8,
    AfterFinalPass = 9,
    BeforeForwardOpaque = 10,
    AfterForwardOpaque = 11,
    BeforeImageEffectsOpaque = 12,
    AfterImageEffectsOpaque = 13,
    BeforeSkybox = 14,
    AfterSkybox = 15,
    BeforeForwardAlpha = 16,
    AfterForwardAlpha = 17,
    BeforeImageEffects = 18,
    AfterImageEffects = 19,
    AfterEverything = 20
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    QV_PROPERTY float fieldOfView() const;
    QV_PROPERTY void fieldOfView(float value);
    QV_PROPERTY float nearClipPlane() const;
    QV_PROPERTY void nearClipPlane(float value);
    QV_PROPERTY float farClipPlane() const;
    QV_PROPERTY void farClipPlane(float value);
    QV_PROPERTY bool orthographic() const;
    QV_PROPERTY void orthographic(bool value);
    QV_PROPERTY float orthographicSize() const;
    QV_PROPERTY void orthographicSize(float value);
    QV_PROPERTY float aspect() const;
    QV_PROPERTY CameraClearFlags clearFlags() const;
    QV_PROPERTY void clearFlags(CameraClearFlags value);
    QV_PROPERTY Color backgroundColor() const;
    QV_PROPERTY void backgroundColor(const Color& value);
    QV_PROPERTY int cullingMask() const;
    QV_PROPERTY void cullingMask(int value);
    QV_PROPERTY float depth() const;
    QV_PROPERTY void depth(float value);
    // Renderers sort by sorting order before queue (the UI camera does).
    QV_PROPERTY bool sortByOrderFirst() const;
    QV_PROPERTY void sortByOrderFirst(bool value);
    // Whether the camera may take the samples of Graphics.antiAliasing. Kept for scripts and
    // post-processing: the window's framebuffer keeps the samples it was made with, and a
    // target texture its own.
    QV_PROPERTY bool allowMSAA() const;
    QV_PROPERTY void allowMSAA(bool value);
    QV_PROPERTY RenderTexture* targetTexture() const;
    QV_PROPERTY void targetTexture(RenderTexture* value);
    // The viewport as fractions of the target: x, y (bottom left), width, height.
    QV_PROPERTY Vector4 rect() const;
    QV_PROPERTY void rect(const Vector4& value);
    QV_PROPERTY int pixelWidth() const;
    QV_PROPERTY int pixelHeight() const;
    // Set by hand (a mirror's view, an oblique near plane) they hold until reset; otherwise they
    // follow the transform and the lens.
    QV_PROPERTY Matrix4x4 worldToCameraMatrix() const;
    QV_PROPERTY void worldToCameraMatrix(const Matrix4x4& value);
    QV_PROPERTY Matrix4x4 projectionMatrix() const;
    QV_PROPERTY void projectionMatrix(const Matrix4x4& value);
    void ResetWorldToCameraMatrix();
    void ResetProjectionMatrix();
    // Pixels from the bottom left of the target, z the distance in front.
    Vector3 WorldToScreenPoint(const Vector3& position) const;

    // The renderers whose shader has the tag draw with the replacement's sub-shader of the same
    // tag value; those without a match are not drawn. An empty tag replaces every shader.
    void SetReplacementShader(Shader* shader, const std::string& replacementTag);
    void ResetReplacementShader();

    void AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
    void RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent evt);
    void RemoveAllCommandBuffers();
    std::vector<Ref<CommandBuffer>> GetCommandBuffers(CameraEvent evt) const;
    QV_PROPERTY int commandBufferCount() const;

    // Renders now, whether enabled or not (nothing while it is being destroyed).
    void Render();

    Multicast<void(Camera*)> onPreRender{this};
    Multicast<void(Camera*)> onPostRender{this};
    // Raised before any camera culls; a handler may disable the camera to cancel its render.
    static void AddPreCullHandler(const Callback<void(Camera*)>& handler);
    static void RemovePreCullHandler(const Callback<void(Camera*)>& handler);
    // The camera rendering now, or none.
    QV_PROPERTY static Camera* current();
    // Enabled cameras on active nodes, in render order.
    QV_PROPERTY static std::vector<Ref<Camera>> allCameras();
    // Whether an enabled camera has more to do than clearing: buffers, a target or listeners.
    QV_HIDDEN static bool AnyHasWork();

    // The frame's render step: every enabled camera in order of depth.
    QV_HIDDEN static void RenderAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RenderNow(bool requireEnabled);
    void Viewport(int& x, int& y, int& w, int& h) const;
    float fov_ = 60, near_ = 0.3f, far_ = 1000, orthoSize_ = 5, depth_ = 0;
    bool ortho_ = false, orderFirst_ = false, allowMsaa_ = true;
    CameraClearFlags clear_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.3f, 0.47f, 0};
    int mask_ = -1;
    Ref<RenderTexture> target_;
    Vector4 rect_{0, 0, 1, 1};
    Ref<Shader> replacement_;
    std::string replacementTag_;
    bool hasReplacement_ = false;
    Matrix4x4 viewOverride_, projectionOverride_;
    bool hasView_ = false, hasProjection_ = false;
    std::map<int, std::vector<Ref<CommandBuffer>>> buffers_;
    int nesting_ = 0;
};

}  // namespace Engine
