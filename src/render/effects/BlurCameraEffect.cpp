/*
 * Keeps one target and one recorded command buffer per set of blur parameters and puts the current
 * pair on the camera. The statics hold the process-wide parameters; UpdateCommandBuffer looks up
 * or builds their entry, and both ResetBlurParams and InitMaterial lead to it. Recorded buffers
 * refer to the blur material, so InitMaterial drops them when it makes a new one, while the
 * targets stay cached. ReleaseCache frees entries by key, and OnDestroyed frees whatever is left.
 */
#include "render/effects/BlurCameraEffect.h"

#include <cmath>

#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "graphics/Shader.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

int s_downSample = 1;
float s_spread = 1;
int s_iterations = 1;
float s_rtSize = 1;
Engine::Ref<BlurCameraEffect> s_instance;

// Rounds up, so part of a pixel still gets a whole one: 0.5 * 1081 = 540.5 gives 541. A plain cast
// would be undefined for a value outside the int range.
int Ceil(float v) {
    return Engine::Mathf::SaturateToInt(std::ceil(double(v)));
}

// With the starting values 1, 1, 1, 1 the key is 1000 + 100000 + 100 + 100 = 101200. Terms can add
// up alike: 2 iterations at size 1 and 1 iteration at size 2 both give 101300.
int KeyOf(int bd, float bs, int bi, float rs) {
    return Ceil(bs * 1000) + bd * 100000 + bi * 100 + Ceil(rs * 100);
}

}  // namespace

BlurCameraEffect::BlurCameraEffect() = default;
BlurCameraEffect::~BlurCameraEffect() = default;

int BlurCameraEffect::blurDownSample() {
    return s_downSample;
}

// Only stores the value: the camera keeps its present target and buffer until UpdateCommandBuffer
// runs. The other three parameter setters work the same way.
void BlurCameraEffect::blurDownSample(int value) {
    s_downSample = value;
}

float BlurCameraEffect::blurSpreadSize() {
    return s_spread;
}

void BlurCameraEffect::blurSpreadSize(float value) {
    s_spread = value;
}

int BlurCameraEffect::blurIterations() {
    return s_iterations;
}

void BlurCameraEffect::blurIterations(int value) {
    s_iterations = value;
}

float BlurCameraEffect::blurRtSize() {
    return s_rtSize;
}

void BlurCameraEffect::blurRtSize(float value) {
    s_rtSize = value;
}

BlurCameraEffect* BlurCameraEffect::instance() {
    return s_instance.Get();
}

int BlurCameraEffect::currentKey() {
    return KeyOf(s_downSample, s_spread, s_iterations, s_rtSize);
}

Engine::RenderTexture* BlurCameraEffect::blurTexture() const {
    return m_blurTexture.Get();
}

void BlurCameraEffect::blurTexture(Engine::RenderTexture* value) {
    m_blurTexture = value;
}

Engine::Material* BlurCameraEffect::blurMaterial() const {
    return m_blurMaterial.Get();
}

void BlurCameraEffect::blurMaterial(Engine::Material* value) {
    m_blurMaterial = value;
}

Engine::Camera* BlurCameraEffect::renderCamera() const {
    return m_camera.Get();
}

void BlurCameraEffect::renderCamera(Engine::Camera* value) {
    m_camera = value;
}

Engine::CommandBuffer* BlurCameraEffect::commandBuffer() const {
    return m_commandBuffer.Get();
}

// With no component awake the values simply wait in the statics for the next UpdateCommandBuffer.
void BlurCameraEffect::ResetBlurParams(int bd, float bs, int bi) {
    s_downSample = bd;
    s_spread = bs;
    s_iterations = bi;
    if (s_instance) s_instance->UpdateCommandBuffer();
}

void BlurCameraEffect::ResetBlurParamsV4(int bd, float bs, int bi, float rs) {
    // Has to come first, because ResetBlurParams rebuilds at once from s_rtSize.
    s_rtSize = rs;
    ResetBlurParams(bd, bs, bi);
}

// Recomputes the key from each entry's parameters, so sets that share a key go together. Does
// nothing when no component is awake.
void BlurCameraEffect::ReleaseCache(int key) {
    BlurCameraEffect* self = s_instance.Get();
    if (!self) return;
    for (auto it = self->cachedRT.begin(); it != self->cachedRT.end();) {
        auto [bd, bs, bi, rs] = it->first;
        if (KeyOf(bd, bs, bi, rs) != key) {
            ++it;
            continue;
        }
        qv::LogInfo("ReleaseRT = " + std::to_string(key));
        // Keeps blurTexture() from handing out a target that has gone back to the pool.
        if (self->m_blurTexture.Raw() == it->second.Raw()) self->m_blurTexture = nullptr;
        if (self->m_camera) self->m_camera->targetTexture(nullptr);
        Engine::RenderTexture::ReleaseTemporary(it->second.Get());
        // erase returns the next entry, so only the skipped entries advance the iterator
        // themselves.
        it = self->cachedRT.erase(it);
    }
    for (auto it = self->cachedCmdBuffer.begin(); it != self->cachedCmdBuffer.end();) {
        auto [bd, bs, bi, rs] = it->first;
        if (KeyOf(bd, bs, bi, rs) != key) {
            ++it;
            continue;
        }
        // Only the buffer in use is attached to the camera; the other cached ones can be cleared
        // without detaching.
        if (self->m_commandBuffer.Raw() == it->second.Raw()) {
            if (self->m_camera)
                self->m_camera->RemoveCommandBuffer(Engine::CameraEvent::AfterEverything,
                                                    it->second.Get());
            self->m_commandBuffer = nullptr;
        }
        it->second->Clear();
        it = self->cachedCmdBuffer.erase(it);
    }
}

void BlurCameraEffect::Awake() {
    s_instance = this;
    m_camera = node()->GetComponent<Engine::Camera>();
}

void BlurCameraEffect::OnEnable() {
    // The order matters: CheckMaterial empties m_blurMaterial when it is unusable, and only an
    // empty one makes InitMaterial create another.
    CheckMaterial();
    InitMaterial();
}

// A material with no shader, or with the engine's error shader, counts as unusable.
void BlurCameraEffect::CheckMaterial() {
    if (!m_blurMaterial) return;
    Engine::Shader* shader = m_blurMaterial->shader();
    if (shader && shader->name() != "Hidden/InternalErrorShader") return;
    Memory::DestroyNull(m_blurMaterial);
}

void BlurCameraEffect::InitMaterial() {
    // With a usable material, enabling again leaves the camera and the caches as they are.
    if (m_blurMaterial) return;
    // Buffers recorded with an earlier material would draw with a dead one.
    ReleaseBuffers();
    m_blurMaterial = ShaderManager::CreateMaterial("Hidden/QV/ScreenBlur");
    UpdateCommandBuffer();
}

void BlurCameraEffect::ReleaseBuffers() {
    if (m_camera && m_commandBuffer)
        m_camera->RemoveCommandBuffer(Engine::CameraEvent::AfterEverything, m_commandBuffer.Get());
    m_commandBuffer = nullptr;
    for (auto& [params, buffer] : cachedCmdBuffer) buffer->Clear();
    cachedCmdBuffer.clear();
}

void BlurCameraEffect::UpdateCommandBuffer() {
    if (!m_camera) return;
    // Detached before anything is attached below, so a repeated call with the same parameters does
    // not run the blur twice.
    if (m_commandBuffer)
        m_camera->RemoveCommandBuffer(Engine::CameraEvent::AfterEverything, m_commandBuffer.Get());
    int width = Ceil(s_rtSize * float(Engine::Graphics::screenWidth()));
    int height = Ceil(s_rtSize * float(Engine::Graphics::screenHeight()));
    Params params{s_downSample, s_spread, s_iterations, s_rtSize};
    // Indexing the map inserts an empty Ref for a new set, and the next line fills it; a known set
    // gets its old target back.
    auto& target = cachedRT[params];
    if (!target) target = Engine::RenderTexture::GetTemporary(width, height, 32);
    m_blurTexture = target;
    auto& buffer = cachedCmdBuffer[params];
    if (!buffer) {
        buffer = Engine::MakeRef<Engine::CommandBuffer>();
        buffer->name = "UI Background Blur";
        // The step halves with each down-sample level: 1 gives 0.5, 2 gives 0.25. The modulo keeps
        // the shift below 32, beyond which it would be undefined.
        float s = 1.0f / float(1u << (unsigned(s_downSample) % 32));
        int temp1 = Engine::Shader::PropertyToID("_Temp1");
        int temp2 = Engine::Shader::PropertyToID("_Temp2");
        int downSample = Engine::Shader::PropertyToID("_DownSampleValue");
        buffer->GetTemporaryRT(temp1, width, height, 0, Engine::FilterMode::Bilinear,
                               Engine::RenderTextureFormat::Default, 1);
        buffer->GetTemporaryRT(temp2, width, height, 0, Engine::FilterMode::Bilinear,
                               Engine::RenderTextureFormat::Default, 1);
        buffer->SetGlobalFloat(downSample, s_spread * s);
        buffer->Blit(target.Get(), temp1, m_blurMaterial.Get(), 0);
        // Each round goes from temp1 to temp2 and back, so the result is in temp1 after any number
        // of rounds, even none. With spread 1, down-sample 1 and 2 iterations, the rounds use the
        // values 0.5 and 1.5.
        for (int i = 0; i < s_iterations; ++i) {
            buffer->SetGlobalFloat(downSample, s_spread * s + float(i));
            buffer->Blit(temp1, temp2, m_blurMaterial.Get(), 1);
            buffer->Blit(temp2, temp1, m_blurMaterial.Get(), 2);
        }
        // Writes the result over the camera's own picture, which is the texture that blurTexture()
        // returns.
        buffer->Blit(temp1, target.Get());
        buffer->ReleaseTemporaryRT(temp1);
        buffer->ReleaseTemporaryRT(temp2);
    }
    m_commandBuffer = buffer;
    m_camera->AddCommandBuffer(Engine::CameraEvent::AfterEverything, buffer.Get());
    m_camera->targetTexture(target.Get());
}

void BlurCameraEffect::OnDestroyed() {
    Memory::DestroyNull(m_blurMaterial);
    if (m_camera) {
        // The camera lets go of its target before the cached targets are released below.
        m_camera->targetTexture(nullptr);
        if (m_commandBuffer)
            m_camera->RemoveCommandBuffer(Engine::CameraEvent::AfterEverything,
                                          m_commandBuffer.Get());
    }
    for (auto& [params, target] : cachedRT) Engine::RenderTexture::ReleaseTemporary(target.Get());
    cachedRT.clear();
    for (auto& [params, buffer] : cachedCmdBuffer) buffer->Clear();
    cachedCmdBuffer.clear();
    m_commandBuffer = nullptr;
    m_blurTexture = nullptr;
    // A component that woke later may have taken over the instance, and it must stay registered.
    if (s_instance.Raw() == this) s_instance = nullptr;
}

}  // namespace QVGame
