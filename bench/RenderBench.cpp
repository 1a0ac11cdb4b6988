// The client's frame with off-screen rendering and bloom on the boot scene's rig, against the
// same passes issued straight on the device (same programs, targets and draws, no chain, no
// command buffers, no cameras): the ratio of frame times, and the heap allocations a steady
// frame makes in our code (operator new, see FrameBench.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

#include "CameraRig.h"
#include "graphics/CommandContext.h"
#include "graphics/Device.h"
#include "graphics/Draw.h"
#include "graphics/Graphics.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/RenderTexture.h"
#include "graphics/Shader.h"
#include "render/camera/CameraManager.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/Transform.h"
#include "scene/World.h"

// Running total of allocations. BloomFrame reads it before and after a frame and uses only the
// difference.
long AllocationCount();

namespace {

using namespace Engine;

// Seconds per frame of the bare passes. BareBloomPasses writes it and BloomFrame divides by it; at
// 0, when the bare run has not taken place, BloomFrame leaves its ratio counter out.
double g_bareSeconds = 0;

// A quad one unit wide centred on the origin, so the scale in a matrix is the drawn size: {12, 7,
// 1} gives a backdrop of 12 by 7.
Ref<Mesh> Square() {
    Ref<Mesh> m(new Mesh());
    m->vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    m->triangles({0, 1, 2, 0, 2, 3});
    return m;
}

// A grey backdrop and a white spot in front of the scene camera.
struct Scene {
    Ref<Mesh> mesh = Square();
    Ref<Material> grey, white;
    Matrix4x4 backdrop = Matrix4x4::TRS({0, 0, 6}, {}, {12, 7, 1});
    Matrix4x4 spot = Matrix4x4::TRS({0.5f, 0.3f, 5}, {}, {0.6f, 0.6f, 1});
    // Looks its shader up through ShaderManager, which Setup fills, so Setup has to run before a
    // Scene is built.
    Scene() {
        Shader* unlit = QVGame::ShaderManager::Get("QV/Unlit/Color");
        grey = new Material(unlit);
        grey->color({0.3f, 0.3f, 0.3f, 1});
        white = new Material(unlit);
        white->color({1, 1, 1, 1});
    }
    // Turns the two matrices into nodes, so BloomFrame shows the same squares that BareBloomPasses
    // draws from the matrices. Scale is read off the diagonal and position from m[3], so the
    // backdrop gives scale (12, 7) at (0, 0, 6). This holds only while the matrices carry no
    // rotation.
    void Place() {
        for (auto [m, mat] : {std::pair{backdrop, grey}, std::pair{spot, white}}) {
            auto* n = new Node("square");
            n->transform()->localScale({m.m[0][0], m.m[1][1], 1});
            n->transform()->position({m.m[3][0], m.m[3][1], m.m[3][2]});
            n->AddComponent<MeshFilter>()->sharedMesh(mesh);
            n->AddComponent<MeshRenderer>()->sharedMaterial(mat);
        }
    }
};

void Setup() {
    Application::Configure(true, 320, 180, "");
    World::Get().Clear();
    QVGame::ShaderManager::AddAll(Shader::GetBuiltinShaders());
}

// Both benchmarks call this once per timed frame. Without the wait the clock would measure how
// fast commands are queued, and the read-back's own cost falls on both sides of the ratio.
void Sync() {
    std::vector<uint8_t> px = qv::Device::Get().ReadPixels(0, 0, 0, 1, 1);  // waits for the GPU
    benchmark::DoNotOptimize(px);
}

// One pass of a program: its samplers from `textures`, its floats from `floats`, the rest 0.
struct Pass {
    const Shader::Program* program;
    qv::RenderState state;
    uint32_t target;
    int width, height;
    bool clear;
    // Both maps are keyed by the ids of Shader::PropertyToID, which Issue compares with the
    // program's property list.
    std::map<int, uint32_t> textures;
    std::map<int, float> floats;
    // Not owned: it points at a local of BareBloomPasses that is declared before the pass list and
    // so outlives it.
    const qv::DrawCall* call;
};

// Sends one pass to the device. The target is bound first because Clear names no target of its
// own. The program's uniforms and properties are parallel lists, so index i means the same input
// in both.
void Issue(qv::Device& d, const Pass& p, const std::vector<float>& instanceless) {
    d.SetTarget(p.target, 0, 0, p.width, p.height);
    static const float black[4] = {0, 0, 0, 1};
    if (p.clear) d.Clear(true, true, black);
    d.SetState(p.state);
    d.UseProgram(p.program->id);
    // Texture units are handed out in the order the samplers appear: the first gets 0, the second
    // 1. The increment comes after the bind, so the uniform receives the very unit its texture was
    // bound to. A sampler with no entry in the map gets texture 0.
    int unit = 0;
    for (size_t i = 0; i < p.program->uniforms.size(); ++i) {
        auto& u = p.program->uniforms[i];
        int id = p.program->properties[i];
        if (u.type == qv::UniformType::Sampler) {
            auto it = p.textures.find(id);
            d.BindTexture(unit, it == p.textures.end() ? 0 : it->second);
            float f = float(unit++);
            d.SetUniform(u, &f, 1);
        } else if (auto it = p.floats.find(id); it != p.floats.end()) {
            d.SetUniform(u, &it->second, 1);
        } else {
            d.SetUniform(u, instanceless.data(), 1);
        }
    }
    d.Draw(*p.call);
}

// Creates targets, programs and instance buffers before the clock starts, so the timed loop holds
// device calls only. The mean frame time goes to g_bareSeconds.
void BareBloomPasses(benchmark::State& state) {
    Setup();
    Scene scene;
    auto& d = qv::Device::Get();
    // The same format the post-processing chain asks for, so both benchmarks move pixels of equal
    // size.
    auto format = QVGame::PostProcessManager::supportHDRFormat();
    auto target = [&](int w, int h, int depth) {
        Ref<RenderTexture> t(new RenderTexture(w, h, depth, format));
        t->Create();
        return t;
    };
    Ref<RenderTexture> frame = target(320, 180, 24);
    // The first level is half the frame, 320x180 to 160x90. Each later one is a third, rounded
    // down: 53x30, then 17x10. The up targets repeat the two larger sizes, so each upsampling pass
    // can combine the smaller result with the down level of its own size.
    Ref<RenderTexture> down[3] = {target(160, 90, 0), target(53, 30, 0), target(17, 10, 0)};
    Ref<RenderTexture> up[2] = {target(160, 90, 0), target(53, 30, 0)};
    Shader* unlit = QVGame::ShaderManager::Get("QV/Unlit/Color");
    Shader* bloom = QVGame::ShaderManager::Get("Hidden/QV/PostProcess/Bloom");
    Shader* uber = QVGame::ShaderManager::Get("Hidden/QV/PostProcess/Uber");
    auto program = [](Shader* s, int pass, std::set<std::string> keywords) {
        return s->GetProgram(0, pass, keywords);
    };
    qv::DrawCall square, triangle;
    scene.mesh->Prepare(0, square);
    qv::FullscreenTriangle()->Prepare(0, triangle);
    // Makes a buffer holding a single instance record and returns its raw handle, which the end of
    // the function has to destroy.
    auto instances = [&](const Matrix4x4& m, Material* mat) {
        qv::Instance i = qv::MakeInstance(m, mat, nullptr);
        return d.CreateBuffer(&i, sizeof i);
    };
    // Copies of the prepared calls share the geometry and differ only in the instance buffer set
    // below.
    qv::DrawCall backdrop = square, spot = square, full = triangle;
    backdrop.instances = instances(scene.backdrop, scene.grey);
    spot.instances = instances(scene.spot, scene.white);
    full.instances = instances(Matrix4x4(), scene.grey);
    qv::RenderState opaque, screenPass;
    screenPass.cull = 0;
    screenPass.ztest = 8;
    screenPass.zwrite = false;
    int mainTex = Shader::PropertyToID("_MainTex"), bloomTex = Shader::PropertyToID("_BloomTex");
    int uberTex = Shader::PropertyToID("_UIUberTex");
    auto tex = [](Ref<RenderTexture>& t) { return t->SampleHandle(); };
    std::map<int, float> bloomValues = {{Shader::PropertyToID("_Threshold"), 0.6f},
                                        {Shader::PropertyToID("_SceneMaxBloomLimit"), 5}};
    // The order is fixed, since each screen pass reads what earlier ones wrote: frame to down[0],
    // down[1], down[2], then down[2] with down[1] to up[1], up[1] with down[0] to up[0], and last
    // frame with up[0] to target 0. The spot's pass must not clear, or it would wipe the backdrop.
    std::vector<Pass> passes = {
        {program(unlit, 0, {}), opaque, frame->DrawTarget(), 320, 180, true, {}, {}, &backdrop},
        {program(unlit, 0, {}), opaque, frame->DrawTarget(), 320, 180, false, {}, {}, &spot},
        {program(bloom, 0, {}),
         screenPass,
         down[0]->DrawTarget(),
         160,
         90,
         false,
         {{mainTex, tex(frame)}},
         bloomValues,
         &full},
        {program(bloom, 1, {}),
         screenPass,
         down[1]->DrawTarget(),
         53,
         30,
         false,
         {{mainTex, tex(down[0])}},
         {},
         &full},
        {program(bloom, 1, {}),
         screenPass,
         down[2]->DrawTarget(),
         17,
         10,
         false,
         {{mainTex, tex(down[1])}},
         {},
         &full},
        {program(bloom, 2, {}),
         screenPass,
         up[1]->DrawTarget(),
         53,
         30,
         false,
         {{mainTex, tex(down[2])}, {bloomTex, tex(down[1])}},
         {},
         &full},
        {program(bloom, 2, {}),
         screenPass,
         up[0]->DrawTarget(),
         160,
         90,
         false,
         {{mainTex, tex(up[1])}, {bloomTex, tex(down[0])}},
         {},
         &full},
        {program(uber, 0, {"IS_UI_UBER", "BLOOM"}),
         screenPass,
         0,
         320,
         180,
         true,
         {{uberTex, tex(frame)}, {bloomTex, tex(up[0])}},
         {{Shader::PropertyToID("_BloomIntensity"), 1}},
         &full},
    };
    std::vector<float> zeros(16, 0);
    // Indices 0, 5, 10 and 15 are the diagonal, which makes the 16 floats a 4x4 identity matrix.
    zeros[0] = zeros[5] = zeros[10] = zeros[15] = 1;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        static const float black[4] = {0, 0, 0, 1};
        d.SetTarget(0, 0, 0, 320, 180);
        d.Clear(true, true, black);  // the UI-scene camera's clear
        for (auto& p : passes) Issue(d, p, zeros);
        d.Present();
        Sync();
    }
    g_bareSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(state.iterations());
    // These are plain handles with no Ref to release them, unlike the render textures, and are
    // freed once the last frame is drawn.
    for (uint32_t b : {backdrop.instances, spot.instances, full.instances})
        d.Destroy(qv::GpuObject::Buffer, b);
}

void BloomFrame(benchmark::State& state) {
    Setup();
    Scene scene;
    scene.Place();
    // Comes after Setup, which clears the world and would take the rig with it.
    qvapp::BuildCameraRig();
    auto* post = QVGame::PostProcessManager::instance();
    post->isFBOEnabled = true;
    post->isBloomEnabled = true;
    post->ApplyChange();
    auto& world = World::Get();
    // Warm-up frames keep first-use work out of the timing and the allocation count. The draw
    // total is read after them for the same reason.
    for (int i = 0; i < 40; ++i) world.Frame(1.f / 60);
    long allocations = 0, frames = 0, draws = Graphics::drawCalls();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        long before = AllocationCount();
        world.Frame(1.f / 60);
        allocations += AllocationCount() - before;  // the frame's own, not the read-back's
        Sync();
        ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(frames);
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    state.counters["draws_per_frame"] = double(Graphics::drawCalls() - draws) / double(frames);
    if (g_bareSeconds > 0) state.counters["time_ratio_to_bare_passes"] = seconds / g_bareSeconds;
    QVGame::PostProcessManager::Clear();
    world.Clear();
}

}  // namespace

// Benchmarks run in the order they are registered, so the baseline has to stay first.
BENCHMARK(BareBloomPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BloomFrame)->Unit(benchmark::kMillisecond);
