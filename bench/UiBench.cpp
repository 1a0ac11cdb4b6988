// The UI's frame: 500 images of one atlas page drawn by the UI camera, against the same 500
// quads as renderers of their own. Counters: the UI's batches and draws per frame (one), the
// heap allocations a steady UI frame makes (operator new, see FrameBench.cpp), and the ratio of
// frame times to the one-renderer-a-quad baseline.
#include <benchmark/benchmark.h>

#include <chrono>

#include "CameraRig.h"
#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "graphics/Texture2D.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "ui/Stage.h"

long AllocationCount();

namespace {

using namespace Engine;

constexpr int kImages = 500;
double g_baseline = 0;

void Setup() {
    Application::Configure(true, 320, 180, "");
    World::Get().Clear();
    QVGame::ShaderManager::AddAll(Shader::GetBuiltinShaders());
    qvapp::BuildCameraRig();
}

void Sync() {
    std::vector<uint8_t> px = qv::Device::Get().ReadPixels(0, 0, 0, 1, 1);
    benchmark::DoNotOptimize(px);
}

Ref<Texture2D> Page() {
    Ref<Texture2D> t(new Texture2D(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t->SetPixel(x, y, Color(float(x) / 63, float(y) / 63, 0.5f, 1));
    return t;
}

// Warm-up frames first (the batches are made then), then the timed ones after reset().
template <class F, class R>
double Run(benchmark::State& state, F&& frame, R&& reset) {
    for (int i = 0; i < 20; ++i) frame();
    reset();
    long frames = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        Sync();
        ++frames;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
           double(std::max(1L, frames));
}

// Each quad a renderer of its own on the UI layer, one material of the page.
void QuadsAsRenderers(benchmark::State& state) {
    Setup();
    Ref<Texture2D> page = Page();
    Ref<Mesh> mesh(new Mesh());
    mesh->vertices({{0, -8, 0}, {0, 0, 0}, {8, 0, 0}, {8, -8, 0}});
    mesh->uv({{0, 0}, {0, 0.25f}, {0.25f, 0.25f}, {0.25f, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    Ref<Material> m(new Material(Shader::Find("QV/UI/Default")));
    m->mainTexture(page.Raw());
    for (int i = 0; i < kImages; ++i) {
        auto* n = new Node("quad");
        n->layer(Layers::NameToLayer("UI"));
        n->transform()->position({float(i % 40) * 8, -float(i / 40) * 8, 0});
        n->AddComponent<MeshFilter>()->sharedMesh(mesh.Raw());
        n->AddComponent<MeshRenderer>()->sharedMaterial(m.Raw());
    }
    g_baseline = Run(
        state, [] { World::Get().Frame(1.f / 60); }, [] {});
    World::Get().Clear();
}

void ImagesOfOneAtlas(benchmark::State& state) {
    Setup();
    Ref<UI::UiTexture> page(new UI::UiTexture(Page()));
    UI::Root* root = UI::Stage::instance()->root();
    for (int i = 0; i < kImages; ++i) {
        auto* img = new UI::Image();
        img->texture(new UI::UiTexture(
            page.Raw(), UI::Rect(float(i % 4) * 16, float(i / 4 % 4) * 16, 16, 16), i % 7 == 0));
        img->SetSize(8, 8);
        img->SetPosition(float(i % 40) * 8, float(i / 40) * 8);
        root->AddChild(img);
    }
    auto& world = World::Get();
    long allocations = 0, frames = 0, draws = 0;
    const double seconds = Run(
        state,
        [&] {
            const long before = AllocationCount();
            const int d = Graphics::drawCalls();
            world.Frame(1.f / 60);
            allocations += AllocationCount() - before;
            draws += Graphics::drawCalls() - d;
            ++frames;
        },
        [&] { allocations = frames = draws = 0; });
    state.counters["ui_batches"] = UI::Stage::instance()->batchCount();
    state.counters["draws_per_frame"] = double(draws) / double(frames);
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    if (g_baseline > 0) state.counters["time_ratio_to_renderer_per_quad"] = seconds / g_baseline;
    UI::Stage::instance()->Clear();
    world.Clear();
}

}  // namespace

BENCHMARK(QuadsAsRenderers)->Unit(benchmark::kMillisecond);
BENCHMARK(ImagesOfOneAtlas)->Unit(benchmark::kMillisecond);
