/*
 * Collects line vertices between Begin and End and draws them as camera-facing ribbons through one
 * reused mesh. SetPass, the matrix stack and the colour are shared state that outlives a batch, so
 * they carry over until changed. Vertex applies the current matrix and colour at once, and End
 * builds the quads for the current camera and submits a single draw.
 */
#include "graphics/Lines.h"

#include <cmath>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/Draw.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

struct State {
    Ref<Material> material;
    int pass = 0;
    // Holds at least one matrix at all times, which lets the other methods use back() without a
    // check.
    std::vector<Matrix4x4> stack{Matrix4x4()};
    bool lines = false;
    Engine::Color color{1, 1, 1, 1};
    std::vector<Vector3> points;
    std::vector<Engine::Color> colors;
    Ref<Mesh> mesh;
};

State& S() {
    static State s;
    return s;
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

bool Lines::SetPass(Material* material, int pass) {
    auto& s = S();
    if (!material || !material->IsAlive() || pass < 0 || pass >= material->passCount())
        return false;
    s.material = Ref<Material>(material);
    s.pass = pass;
    return true;
}

void Lines::PushMatrix() {
    S().stack.push_back(S().stack.back());
}

void Lines::PopMatrix() {
    if (S().stack.size() > 1) S().stack.pop_back();
}

void Lines::MultiplyMatrix(const Matrix4x4& matrix) {
    // The new matrix goes on the right, so it acts on a point before the ones already there: a
    // translation followed by a scale scales the point first, then moves it.
    S().stack.back() = S().stack.back() * matrix;
}

void Lines::Begin() {
    auto& s = S();
    s.lines = true;
    s.points.clear();
    s.colors.clear();
}

void Lines::Color(const Engine::Color& color) {
    S().color = color;
}

void Lines::Vertex(const Vector3& point) {
    auto& s = S();
    if (!s.lines) return;
    // Stored already transformed, so a later push, pop or multiply does not move points given
    // earlier.
    s.points.push_back(s.stack.back().MultiplyPoint(point));
    s.colors.push_back(s.color);
}

void Lines::End() {
    auto& s = S();
    Camera* camera = Camera::current();
    const bool draw = s.lines && camera && s.material && s.points.size() >= 2;
    // The batch closes even when nothing can be drawn, so stray vertices after End are ignored.
    s.lines = false;
    if (!draw) return;
    const Vector3 eye = camera->node()->transform()->position();
    const float pixels = float(std::max(1, camera->pixelHeight()));
    // Half a ribbon is one pixel at the segment's distance.
    const float perUnit = camera->orthographic()
                              ? camera->orthographicSize() / pixels
                              : std::tan(camera->fieldOfView() * 0.5f * 3.14159265f / 180) / pixels;
    std::vector<Vector3> v;
    std::vector<Engine::Color> c;
    std::vector<int> t;
    // Points are taken in pairs and an odd last one is dropped: five points give two ribbons.
    for (size_t i = 0; i + 1 < s.points.size(); i += 2) {
        const Vector3 a = s.points[i], b = s.points[i + 1];
        const Vector3 mid = (a + b) * 0.5f;
        // Perpendicular to both the segment and the direction to the eye, which turns the flat
        // side of the ribbon to the camera.
        Vector3 side = Cross(b - a, eye - mid).Normalized();
        // In perspective the width grows with distance to stay constant on screen. With a 90
        // degree view 1000 pixels high, perUnit is 0.001, and at distance 5 half is 0.01, one
        // pixel of the 10 units visible there.
        const float half =
            camera->orthographic() ? perUnit : perUnit * Vector3::Distance(eye, mid) * 2;
        side = side * half;
        const int at = int(v.size());
        v.insert(v.end(), {a - side, a + side, b + side, b - side});
        c.insert(c.end(), {s.colors[i], s.colors[i], s.colors[i + 1], s.colors[i + 1]});
        // Two triangles share the diagonal from a - side to b + side; the second ribbon, with at =
        // 4, uses 4, 5, 6 and 4, 6, 7.
        t.insert(t.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
    if (!s.mesh) s.mesh = Ref<Mesh>(new Mesh());
    // Old indices go first, then vertices, then new indices, because SetTriangles throws on an
    // index beyond the vertices present.
    s.mesh->triangles({});
    s.mesh->vertices(v);
    s.mesh->colors(c);
    s.mesh->SetTriangles(t, 0);
    qv::View view;
    view.view = camera->worldToCameraMatrix();
    view.projection = camera->projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = eye;
    view.width = camera->pixelWidth();
    view.height = camera->pixelHeight();
    // The points already include their model matrix, so the instance gets a default one.
    qv::Instance instance = qv::MakeInstance(Matrix4x4(), s.material.Get(), nullptr);
    qv::DrawRequest r;
    r.mesh = s.mesh.Get();
    r.material = s.material.Get();
    r.pass = s.pass;
    r.instances = &instance;
    qv::Draw(view, r);
}

}  // namespace Engine
