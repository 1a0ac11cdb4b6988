/*
 * Records extra draws of the model's skinned meshes with one material and keeps the buffer on the
 * main camera while enabled. OnEnable records only when there is no buffer yet, so meshes added
 * later appear only after another Refresh.
 */
#include "render/effects/HeroShelterEffect.h"

#include "animation/SkinnedMeshRenderer.h"
#include "core/Memory.h"
#include "render/camera/CameraManager.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

void Detach(Engine::CommandBuffer* command) {
    if (auto* rig = CameraManager::instance())
        rig->RemoveCommandBufferOnMain(Engine::CameraEvent::AfterForwardOpaque, command);
}

}  // namespace

HeroShelterEffect::HeroShelterEffect() = default;
HeroShelterEffect::~HeroShelterEffect() = default;

void HeroShelterEffect::Refresh() {
    Memory::DestroyNull(m_material);
    if (m_command) {
        // Has to happen while the old buffer is still known here; once the reference is dropped,
        // nothing in this component could take it off the camera.
        Detach(m_command.Get());
        m_command->Clear();
        m_command = nullptr;
    }
    m_command = Engine::MakeRef<Engine::CommandBuffer>();
    m_command->name = "HeroShelter";
    m_material = ShaderManager::CreateMaterial("Hidden/QV/ModelShelter");
    for (auto* skinned : node()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false)) {
        // The number of material slots serves as the sub-mesh count: three shared materials give
        // draws for sub-meshes 0, 1 and 2.
        int count = int(skinned->sharedMaterials().size());
        for (int i = 0; i < count; ++i) m_command->DrawRenderer(skinned, m_material.Get(), i, -1);
    }
}

void HeroShelterEffect::OnEnable() {
    if (!m_command) Refresh();
    if (auto* rig = CameraManager::instance())
        rig->AddCommandBufferOnMain(Engine::CameraEvent::AfterForwardOpaque, m_command.Get());
}

void HeroShelterEffect::OnDisable() {
    if (m_command) Detach(m_command.Get());
}

void HeroShelterEffect::OnDestroyed() {
    Memory::DestroyNull(m_material);
    if (m_command) {
        Detach(m_command.Get());
        m_command->Clear();
    }
    m_command = nullptr;
}

}  // namespace QVGame
