/*
 * Builds a flat disc as a triangle fan and wraps it in a node ready to show. DrawCircle gets its
 * geometry from CreateCircle and adds the renderer, filter and tinted material around it.
 */
#include "maps/debug/TestDrawMesh.h"

#include <cmath>
#include <numbers>

#include "base/Error.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"

namespace QVGame {

Engine::Mesh* TestDrawMesh::CreateCircle(float radius, int segments) {
    // The centre adds one vertex, so 65535 segments make 65536 vertices and the highest index is
    // 65535, the largest 16-bit value.
    if (segments < 3 || segments > 65535)
        throw Engine::ArgumentError("TestDrawMesh.CreateCircle: 3 to 65535 segments");
    std::vector<Engine::Vector3> vertices{{0, 0, 0}};
    const float step = 2 * std::numbers::pi_v<float> / float(segments);
    for (int k = 1; k <= segments; ++k) {
        // The angle falls from a full turn, which sets the winding of the fan: 4 segments give +x,
        // -z, -x, +z.
        const float a = 2 * std::numbers::pi_v<float> - float(k - 1) * step;
        vertices.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
    }
    std::vector<Engine::Vector2> uv;
    for (auto& v : vertices)
        uv.push_back({Engine::Mathf::SafeDivide(v.x, radius) * 0.5f + 0.5f,
                      Engine::Mathf::SafeDivide(v.z, radius) * 0.5f + 0.5f});
    std::vector<int> triangles;
    // For 4 segments this adds (0, 1, 2), (0, 2, 3) and (0, 3, 4); the line after it closes the
    // disc with (0, 4, 1).
    for (int t = 0; t + 2 <= segments; ++t) triangles.insert(triangles.end(), {0, t + 1, t + 2});
    triangles.insert(triangles.end(), {0, segments, 1});
    auto* mesh = new Engine::Mesh();
    mesh->vertices(vertices);
    mesh->uv(uv);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

Engine::Node* TestDrawMesh::DrawCircle(float radius, const Engine::Color& color) {
    auto* node = new Engine::Node("");
    auto* renderer = node->AddComponent<Engine::MeshRenderer>();
    auto* filter = node->AddComponent<Engine::MeshFilter>();
    Engine::Ref<Engine::Material> material(
        new Engine::Material(Engine::Shader::Find("QV/Unlit/Color")));
    material->color(color);
    renderer->sharedMaterial(material.Get());
    Engine::Ref<Engine::Mesh> mesh(CreateCircle(radius, 60));
    filter->sharedMesh(mesh.Get());
    return node;
}

}  // namespace QVGame
