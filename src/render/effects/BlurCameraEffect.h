#pragma once
// On a camera of the rig (the blur camera): the camera renders into an off-screen target that
// a command buffer then blurs in place after everything, so that the UI can show the blurred
// frame through `instance.blurTexture`. The blur parameters are process-wide; each distinct
// set gets its own cached target and buffer, so switching back costs nothing. Two sets that
// happen to give the same key still get their own entries; ReleaseCache(key) frees them all.
#include <map>
#include <tuple>

#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "scene/Component.h"

namespace QVGame {

class BlurCameraEffect : public Engine::Component {
public:
    BlurCameraEffect();
    ~BlurCameraEffect() override;

    QV_PROPERTY static int blurDownSample();
    QV_PROPERTY static void blurDownSample(int value);
    QV_PROPERTY static float blurSpreadSize();
    QV_PROPERTY static void blurSpreadSize(float value);
    QV_PROPERTY static int blurIterations();
    QV_PROPERTY static void blurIterations(int value);
    QV_PROPERTY static float blurRtSize();
    QV_PROPERTY static void blurRtSize(float value);
    // The component that woke last, until it is destroyed.
    QV_PROPERTY static BlurCameraEffect* instance();

    QV_PROPERTY Engine::RenderTexture* blurTexture() const;
    QV_PROPERTY void blurTexture(Engine::RenderTexture* value);
    QV_PROPERTY Engine::Material* blurMaterial() const;
    QV_PROPERTY void blurMaterial(Engine::Material* value);
    QV_PROPERTY Engine::Camera* renderCamera() const;
    QV_PROPERTY void renderCamera(Engine::Camera* value);
    QV_PROPERTY Engine::CommandBuffer* commandBuffer() const;
    // The cache key of the current parameters.
    QV_PROPERTY static int currentKey();

    static void ResetBlurParams(int bd, float bs, int bi);
    static void ResetBlurParamsV4(int bd, float bs, int bi, float rs);
    static void ReleaseCache(int key);
    void UpdateCommandBuffer();
    void CheckMaterial();
    void InitMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroyed() override;

private:
    // The parameters themselves: the int key alone can collide.
    using Params = std::tuple<int, float, int, float>;
    void ReleaseBuffers();

    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::Material> m_blurMaterial;
    Engine::Ref<Engine::RenderTexture> m_blurTexture;
    Engine::Ref<Engine::CommandBuffer> m_commandBuffer;
    std::map<Params, Engine::Ref<Engine::RenderTexture>> cachedRT;
    std::map<Params, Engine::Ref<Engine::CommandBuffer>> cachedCmdBuffer;
};

}  // namespace QVGame
