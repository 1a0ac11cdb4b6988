// A frame of 10,000 components, 1,000 of which update: its time, and the heap allocations it
// makes (counted by replacing the global operator new for this binary).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/World.h"

// The replacements pair malloc with free; g++ cannot see that they are the same pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every heap allocation of the binary; other benchmarks read it too.
std::atomic<long> g_allocations{0};

// Heap allocations made through operator new so far, for the other benchmarks of this binary.
long AllocationCount() {
    return g_allocations.load();
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Idle : public Engine::Component {};
class Ticking : public Engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void Frame(benchmark::State& state) {
    auto& world = Engine::World::Get();
    world.Clear();
    std::vector<Engine::Ref<Engine::Node>> nodes;
    for (int i = 0; i < 1000; ++i) {
        Engine::Ref<Engine::Node> n(new Engine::Node("n"));
        n->AddComponent<Ticking>();
        for (int k = 0; k < 9; ++k) n->AddComponent<Idle>();
        nodes.push_back(n);
    }
    world.Frame(1.f / 60);  // starts run here, once
    long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.Frame(1.f / 60);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? double(g_allocations.load() - before) / double(frames) : 0;
    world.Clear();
}
BENCHMARK(Frame);

}  // namespace
