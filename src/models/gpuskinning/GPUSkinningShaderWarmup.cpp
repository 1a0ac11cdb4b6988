/*
 * Runs as a small two-step machine driven by Update, with m_materials as its state: empty means
 * not drawn yet, filled means drawn and due for removal. WarnupKeywords attaches the component and
 * hands it the keyword sets; Draw records them into a command buffer and hangs that on the scene
 * camera; Release undoes both. OnDestroyed calls Release too, so an early removal of the node also
 * takes the buffer off the camera.
 */
#include "models/gpuskinning/GPUSkinningShaderWarmup.h"

#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "render/camera/CameraManager.h"
#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

constexpr auto kWhen = Engine::CameraEvent::AfterForwardOpaque;

// Empty pieces are dropped, so "A;;B;" gives A and B. An empty set gives no keywords, and its
// material is drawn with none enabled.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t at = text.find(';', from);
        if (at == std::string::npos) at = text.size();
        if (at > from) out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return out;
}

// GLES 3 always draws instanced, so only the GPU's maker decides.
bool Qualifies() {
    const std::string name = Engine::Graphics::deviceName();
    return (name.find("Adreno") != std::string::npos || name.find("Mali") != std::string::npos) &&
           ShaderManager::HasShader(GPUSkinningShaderWarmup::s_shaderName);
}

}  // namespace

const std::string GPUSkinningShaderWarmup::s_shaderName = "QV/ModelGPUSkinning";

void GPUSkinningShaderWarmup::WarnupKeywords(const std::vector<std::string>& keywordsList,
                                             bool drawInstanced) {
    CameraManager* rig = CameraManager::instance();
    Engine::Transform* mover = rig ? rig->sceneCameraMover() : nullptr;
    if (!mover || !mover->node()) {
        qv::LogError("Warmup failed, camera mover not exist!");
        return;
    }
    // The fields are filled after the component is attached; Update does nothing while the keyword
    // list is empty.
    auto* warmup = mover->node()->AddComponent<GPUSkinningShaderWarmup>();
    warmup->m_keywordsList = keywordsList;
    warmup->m_drawInstanced = drawInstanced;
}

void GPUSkinningShaderWarmup::Update() {
    if (!Qualifies()) return;
    if (!m_materials.empty()) {
        Release();
        Memory::Destroy(this);
        return;
    }
    if (m_keywordsList.empty()) return;
    Draw();
}

void GPUSkinningShaderWarmup::Draw() {
    const Engine::Matrix4x4 m = transform()->localToWorldMatrix();
    buffer_ = Engine::Ref<Engine::CommandBuffer>(new Engine::CommandBuffer());
    buffer_->name = "GPUSkinningShaderWarmup";
    Engine::Mesh* triangle = CommandBufferEx::fullscreenTriangle();
    for (const auto& set : m_keywordsList) {
        Engine::Ref<Engine::Material> material(
            new Engine::Material(ShaderManager::Get(s_shaderName)));
        for (const auto& keyword : Split(set)) material->EnableKeyword(keyword);
        for (int i = 0; i < (m_drawInstanced ? 2 : 1); ++i)
            buffer_->DrawMesh(triangle, m, material.Raw());
        m_materials.push_back(material);
    }
    CameraManager* rig = CameraManager::instance();
    if (Engine::Camera* camera = rig ? rig->sceneCamera() : nullptr) {
        // Remembered so that Release takes the buffer off this same camera, even if the rig has
        // another scene camera by then.
        camera_ = Engine::Ref<Engine::Camera>(camera);
        camera->AddCommandBuffer(kWhen, buffer_.Raw());
    }
}

// A second call finds the list and both references empty and does nothing, which matters because
// Update releases before it destroys the component and OnDestroyed releases again.
void GPUSkinningShaderWarmup::Release() {
    for (auto& m : m_materials) Memory::Destroy(m.Raw());
    m_materials.clear();
    if (camera_ && buffer_) camera_->RemoveCommandBuffer(kWhen, buffer_.Raw());
    camera_ = nullptr;
    buffer_ = nullptr;
}

void GPUSkinningShaderWarmup::OnDestroyed() {
    Release();
}

}  // namespace QVGame
