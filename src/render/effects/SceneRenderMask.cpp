/*
 * Collects rectangles into vertex and index lists and turns them into a single mesh draw. Begin
 * empties the buffer and the lists, Add appends a quad, and End uploads the mesh and records the
 * draw, so they must run in that order. The statics forward to the registered component and do
 * nothing without one.
 */
#include "render/effects/SceneRenderMask.h"

#include "core/Memory.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

Engine::Ref<SceneRenderMask> s_mask;

}  // namespace

SceneRenderMask::SceneRenderMask() {
    // Room for ten rectangles at four vertices and six indices each; more make the lists grow.
    m_vertices.reserve(40);
    m_triangles.reserve(60);
}

SceneRenderMask::~SceneRenderMask() = default;

SceneRenderMask* SceneRenderMask::s_instance() {
    return s_mask.Get();
}

void SceneRenderMask::BeginBlock() {
    if (auto* m = s_mask.Get()) m->Begin();
}

void SceneRenderMask::AddBlock(float x, float y, float width, float height) {
    if (auto* m = s_mask.Get()) m->Add(x, y, width, height);
}

void SceneRenderMask::EndBlock() {
    if (auto* m = s_mask.Get()) m->End();
}

Engine::Mesh* SceneRenderMask::mesh() const {
    return m_mesh.Get();
}

void SceneRenderMask::Awake() {
    s_mask = this;
    m_camera = node()->GetComponent<Engine::Camera>();
    m_command = Engine::MakeRef<Engine::CommandBuffer>();
    m_command->name = "SceneRenderMask";
    m_mesh = Engine::MakeRef<Engine::Mesh>();
}

void SceneRenderMask::OnEnable() {
    if (m_camera)
        m_camera->AddCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, m_command.Get());
}

void SceneRenderMask::OnDisable() {
    if (m_camera)
        m_camera->RemoveCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, m_command.Get());
}

void SceneRenderMask::OnDestroyed() {
    // A mask that woke later keeps its registration.
    if (s_mask.Raw() == this) s_mask = nullptr;
    Memory::DestroyNull(m_material);
    if (m_command) m_command->Clear();
    m_command = nullptr;
    Memory::DestroyNull(m_mesh);
}

void SceneRenderMask::Begin() {
    if (!m_material) m_material = ShaderManager::CreateMaterial("QV/DepthMask");
    m_command->Clear();
    m_vertices.clear();
    m_triangles.clear();
}

void SceneRenderMask::Add(float x, float y, float width, float height) {
    // Index of the quad's first vertex; the corners follow as top left, top right, bottom right,
    // bottom left.
    int c = int(m_vertices.size());
    m_triangles.insert(m_triangles.end(), {c, c + 1, c + 3, c + 1, c + 2, c + 3});
    // Maps 0..1 to clip space -1..1: x = 0.25 with width 0.5 gives left = -0.5 and right = 0.5.
    float left = 2 * x - 1, right = 2 * (x + width) - 1;
    float bottom = 2 * y - 1, top = 2 * (y + height) - 1;
    float z = ShaderManager::IsGLDeviceType() ? -0.9999f : 0.9999f;
    m_vertices.insert(m_vertices.end(),
                      {{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}});
}

void SceneRenderMask::End() {
    // A block without rectangles leaves the buffer as Begin cleared it, so nothing is masked.
    if (m_vertices.empty() || !m_mesh) return;
    m_mesh->Clear();
    m_mesh->vertices(m_vertices);
    m_mesh->triangles(m_triangles);
    m_command->DrawMesh(m_mesh.Get(), Engine::Matrix4x4(), m_material.Get(), 0, -1, nullptr);
}

}  // namespace QVGame
