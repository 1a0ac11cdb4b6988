/*
 * Records one draw of the shared mesh on the first enable, then only attaches and detaches that
 * buffer through CameraManager. The depths reach the shader through the material, so SetDepth
 * changes them without recording again.
 */
#include "render/effects/FarClipByDepth.h"

#include "core/Memory.h"
#include "render/camera/CameraManager.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

Engine::Ref<Engine::Mesh> s_mesh;

}  // namespace

FarClipByDepth::FarClipByDepth() = default;
FarClipByDepth::~FarClipByDepth() = default;

Engine::Mesh* FarClipByDepth::fullscreenTriangle3Layer() {
    // The Ref can still be set after the mesh itself was destroyed, in which case a new one is
    // built.
    if (s_mesh && s_mesh->IsAlive()) return s_mesh.Get();
    s_mesh = Engine::MakeRef<Engine::Mesh>();
    s_mesh->name("3 Layer Fullscreen Triangle");
    std::vector<Engine::Vector3> vertices;
    for (int k = 0; k < 3; ++k) {
        float z = float(k);
        // One oversized triangle covers the whole screen: its long edge, x + y = 2, just touches
        // the corner (1, 1). Layer k owns vertices 3k to 3k + 2.
        vertices.insert(vertices.end(), {{-1, -1, z}, {-1, 3, z}, {3, -1, z}});
    }
    s_mesh->vertices(vertices);
    s_mesh->triangles({0, 2, 1, 3, 5, 4, 6, 8, 7});
    return s_mesh.Get();
}

void FarClipByDepth::SetDepth(float d1, float d2, float d3) {
    depth1 = d1;
    depth2 = d2;
    depth3 = d3;
    if (m_material) m_material->SetVector("_Depths", {d1, d2, d3, 0});
}

void FarClipByDepth::OnEnable() {
    if (!m_command) {
        m_command = Engine::MakeRef<Engine::CommandBuffer>();
        m_command->name = "FarClipByDepth";
        m_material = ShaderManager::CreateMaterial("QV/FarClipByDepth");
        m_command->DrawMesh(fullscreenTriangle3Layer(), Engine::Matrix4x4(), m_material.Get(), 0, 0,
                            nullptr);
        // Passes on depths that were stored before the material existed.
        SetDepth(depth1, depth2, depth3);
    }
    if (auto* rig = CameraManager::instance())
        rig->AddCommandBufferOnMain(Engine::CameraEvent::BeforeForwardOpaque, m_command.Get());
}

void FarClipByDepth::OnDisable() {
    if (!m_command) return;
    if (auto* rig = CameraManager::instance())
        rig->RemoveCommandBufferOnMain(Engine::CameraEvent::BeforeForwardOpaque, m_command.Get());
}

void FarClipByDepth::OnDestroyed() {
    Memory::DestroyNull(m_material);
    if (m_command) {
        OnDisable();
        m_command->Clear();
    }
    m_command = nullptr;
}

}  // namespace QVGame
