// 200 live effects of one particle system each, at 50, 100 and 200 particles a system (10,000,
// 20,000 and 40,000 in all), seen by a camera at 320x180: the heap allocations of a steady
// frame without the camera (simulation and mesh building) and with it, the draws per frame,
// and the frame time against the frame of 10,000 particles measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Shader.h"
#include "particles/ParticleSystem.h"
#include "scene/Application.h"
#include "scene/Transform.h"
#include "scene/World.h"

extern std::atomic<long> g_allocations;

namespace {

using namespace Engine;

constexpr int kEffects = 200;
double g_baseSeconds = 0;

void Particles(benchmark::State& state) {
    Application::Configure(true, 320, 180, "");
    auto& world = World::Get();
    world.Clear();
    const int perSystem = int(state.range(0));
    Ref<Material> mat(new Material(Shader::Find("QV/Particles/Billboard")));
    for (int i = 0; i < kEffects; ++i) {
        auto* n = new Node("fx");
        n->transform()->position({float(i % 20) * 0.5f - 5, float(i / 20) * 0.5f - 2.5f, 12});
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->startLifetime = 1;
        ps->rateOverTime = float(perSystem);  // a second of life: perSystem alive
        ps->startSpeed = 0.5f;
        ps->startSize = 0.05f;
        ps->maxParticles = perSystem * 2;
        ps->simulationSpace = ParticleSystemSimulationSpace::World;
        ps->sharedMaterial(mat);
    }
    auto* cam = (new Node("camera"))->AddComponent<Camera>();
    cam->clearFlags(CameraClearFlags::SolidColor);
    for (int i = 0; i < 150; ++i) world.Frame(1.f / 60);  // past the first lifetimes

    // Without the camera: what the particles themselves cost in allocations.
    cam->enabled(false);
    long before = g_allocations.load();
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60);
    double simAllocations = double(g_allocations.load() - before) / 60;
    cam->enabled(true);
    for (int i = 0; i < 5; ++i) world.Frame(1.f / 60);

    long live = 0;
    for (auto* ps : ParticleSystem::live()) live += ps->particleCount();
    long draws = Graphics::drawCalls(), frames = 0, frameAllocations = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counted around the frame alone: the benchmark's own loop allocates at its start.
        long at = g_allocations.load();
        world.Frame(1.f / 60);
        frameAllocations += g_allocations.load() - at;
        ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(frames ? frames : 1);
    if (perSystem == 50) g_baseSeconds = seconds;
    state.counters["particles"] = double(live);
    state.counters["draws_per_frame"] = double(Graphics::drawCalls() - draws) / double(frames);
    state.counters["particle_allocations_per_frame"] = simAllocations;
    state.counters["frame_allocations_per_frame"] =
        double(frameAllocations) / double(frames ? frames : 1);
    state.counters["time_vs_10k"] = g_baseSeconds > 0 ? seconds / g_baseSeconds : 0;
    world.Clear();
}
BENCHMARK(Particles)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
