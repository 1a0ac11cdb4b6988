// 2,000 renderers of one mesh and material through a camera, against the same 2,000 quads drawn
// one by one straight on the device: the draws per frame and the ratio of frame times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/Device.h"
#include "graphics/Draw.h"
#include "graphics/Graphics.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "scene/Application.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace {

using namespace Engine;

// Measures the same grid of quads twice, first as single device draws and then as scene renderers
// seen by a camera. Both loops end each pass by reading back one pixel, so the GPU's work is
// inside both times. The first benchmark leaves its time per pass in a global that the second
// divides by, so their order of registration matters.
constexpr int kCount = 2000;

// A square of side 0.1 around the origin, its two triangles sharing the diagonal from corner 0 to
// corner 2.
Ref<Mesh> SmallQuad() {
    Ref<Mesh> m(new Mesh());
    m->vertices({{-0.05f, -0.05f, 0}, {-0.05f, 0.05f, 0}, {0.05f, 0.05f, 0}, {0.05f, -0.05f, 0}});
    m->triangles({0, 1, 2, 0, 2, 3});
    return m;
}

// Lays the quads out in 50 columns and 40 rows at depth 6. Index 1999 is column 49, row 39, at
// (3.84, 2.09). Both steps exceed the quad's side of 0.1, so no two overlap.
Vector3 Place(int i) {
    return {float(i % 50) * 0.16f - 4, float(i / 50) * 0.11f - 2.2f, 6};
}

// Seconds per pass of the bare draws; 0 until they have run, and then InstancedFrame leaves its
// ratio out.
double g_bareSeconds = 0;

void BareDeviceDraws(benchmark::State& state) {
    Application::Configure(true, 320, 180, "");
    Ref<Mesh> mesh = SmallQuad();
    Ref<Material> mat(new Material(Shader::Find("QV/Unlit/Color")));
    qv::View view;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            // One instance per request, so each quad costs a draw of its own.
            qv::Instance inst =
                qv::MakeInstance(Matrix4x4::TRS(Place(i), {}, {1, 1, 1}), mat, nullptr);
            qv::DrawRequest r;
            r.mesh = mesh;
            r.material = mat;
            r.instances = &inst;
            qv::Draw(view, r);
        }
        std::vector<uint8_t> px = qv::Device::Get().ReadPixels(0, 0, 0, 1, 1);  // waits for the GPU
        benchmark::DoNotOptimize(px);
    }
    g_bareSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(state.iterations());
    state.counters["draws_per_frame"] = kCount;
}

void InstancedFrame(benchmark::State& state) {
    Application::Configure(true, 320, 180, "");
    auto& world = World::Get();
    world.Clear();
    Ref<Mesh> mesh = SmallQuad();
    Ref<Material> mat(new Material(Shader::Find("QV/Unlit/Color")));
    for (int i = 0; i < kCount; ++i) {
        auto* n = new Node("r");
        n->transform()->position(Place(i));
        n->AddComponent<MeshFilter>()->sharedMesh(mesh);
        n->AddComponent<MeshRenderer>()->sharedMaterial(mat);
    }
    auto* cam = (new Node("camera"))->AddComponent<Camera>();
    cam->clearFlags(CameraClearFlags::SolidColor);
    // Runs one frame outside the timing. The draw counter is read after it, so that frame's draws
    // are not counted.
    world.Frame(1.f / 60);
    long draws = Graphics::drawCalls(), frames = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Frame(1.f / 60);
        std::vector<uint8_t> px = qv::Device::Get().ReadPixels(0, 0, 0, 1, 1);
        benchmark::DoNotOptimize(px);
        ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(frames);
    // The counter is a running total, hence the difference over the frames.
    state.counters["draws_per_frame"] = double(Graphics::drawCalls() - draws) / double(frames);
    if (g_bareSeconds > 0) state.counters["time_ratio_to_bare_draws"] = seconds / g_bareSeconds;
    world.Clear();
}

}  // namespace

BENCHMARK(BareDeviceDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(InstancedFrame)->Unit(benchmark::kMillisecond);
