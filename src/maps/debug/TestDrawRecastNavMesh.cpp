/*
 * Copies the navigation library's input geometry into a mesh and shows it on this component's
 * node. Enabling the component runs the rebuild, which asks for the counts, fetches the arrays,
 * and only then replaces the old mesh and material. Both early returns come before that
 * replacement, so a failed rebuild leaves the earlier view as it was.
 */
#include "maps/debug/TestDrawRecastNavMesh.h"

#include "base/Log.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "maps/navigation/MapManager.h"
#include "maps/navigation/RecastGameDll.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

// Vertex colours come through the unlit colour shader (the UI's text shader is not here).
constexpr const char* ViewShader = "QV/Unlit/Color";

// Two bits of n pick one of four levels, 120, 160, 200 or 240 out of 255, the high bit weighing
// double. For n = 1, bits 0 and 5 give (1 + 0 + 3) * 40 = 160.
float Shade(int n, int low, int high) {
    return float((((n >> low) & 1) + 2 * ((n >> high) & 1) + 3) * 40) / 255.f;
}

}  // namespace

void TestDrawRecastNavMesh::OnEnable() {
    UpdateGenGeomInfo();
}

void TestDrawRecastNavMesh::OnDestroyed() {
    if (auto* m = mesh_.Get()) Engine::Object::Destroy(m);
    if (auto* m = material_.Get()) Engine::Object::Destroy(m);
}

void TestDrawRecastNavMesh::UpdateGenGeomInfo() {
    auto* maps = MapManager::instance();
    const int64_t handle = maps ? maps->GetNavMeshGame() : 0;
    if (handle == 0) return;
    int32_t nv = 0, nt = 0;
    RecastGameDll::GetGenGeomInfo(handle, nv, nt);
    if (nv == 0 || nt == 0) {
        qv::LogError("NavMesh build errer");
        return;
    }
    // Three floats a vertex and three indices a triangle; the buffers must have their full size
    // before GetGenGeom fills them.
    std::vector<float> v(size_t(nv) * 3);
    std::vector<int32_t> t(size_t(nt) * 3);
    RecastGameDll::GetGenGeom(handle, v, t);
    std::vector<Engine::Vector3> vertices(static_cast<size_t>(nv));
    std::vector<Engine::Color> colors(static_cast<size_t>(nv));
    for (int i = 0; i < nv; ++i) {
        vertices[size_t(i)] = {v[size_t(i) * 3], v[size_t(i) * 3 + 1], v[size_t(i) * 3 + 2]};
        const int n = i + 1;
        colors[size_t(i)] = {Shade(n, 1, 3), Shade(n, 2, 4), Shade(n, 0, 5), 1};
    }
    // Called directly as the clean-up step, before the members are pointed at the new objects.
    OnDestroyed();
    auto* mesh = new Engine::Mesh();
    mesh->name("NavMesh");
    mesh->vertices(vertices);
    mesh->colors(colors);
    mesh->SetTriangles(std::vector<int>(t.begin(), t.end()), 0);
    mesh_ = Engine::Ref<Engine::Mesh>(mesh);
    auto* renderer = node()->GetOrAddComponent<Engine::MeshRenderer>();
    // Clear may have disabled the renderer, and a rebuild has to show it again.
    renderer->enabled(true);
    auto* filter = node()->GetOrAddComponent<Engine::MeshFilter>();
    filter->sharedMesh(mesh);
    material_ =
        Engine::Ref<Engine::Material>(new Engine::Material(Engine::Shader::Find(ViewShader)));
    renderer->sharedMaterial(material_.Get());
}

void TestDrawRecastNavMesh::Clear() {
    // The mesh and material stay in place, and a node that never had a renderer does not gain one.
    if (auto* r = node()->GetComponent<Engine::MeshRenderer>()) r->enabled(false);
}

}  // namespace QVGame
