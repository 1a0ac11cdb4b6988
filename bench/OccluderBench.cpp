// The camera-to-hero line test against the map items' loose octree: 10,000 wall-sized boxes
// scattered over a square whose area grows with their number, against 100 at the same
// density, each round a 12-unit line from a camera above to a hero on the ground at a new
// place. The counter "ratio" is the 10,000-item time over the 100-item time (the budget is 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "graphics/BoundsOctree.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tree = Engine::BoundsOctree<int>;

// Items on the ground at one per 16 square units, as the maps lay out walls and trees.
void Fill(Tree& tree, int count, float& side) {
    side = std::sqrt(float(count) * 16);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-side / 2, side / 2), size(0.5f, 3);
    for (int i = 0; i < count; ++i)
        tree.Add(i, Engine::Bounds({pos(rng), 1.5f, pos(rng)}, {size(rng), 3, size(rng)}));
}

Clock::duration Query(const Tree& tree, float side, int rounds, size_t& hits) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-side / 2 + 8, side / 2 - 8);
    std::vector<int> out;
    auto start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        Engine::Vector3 hero(pos(rng), 1, pos(rng));
        Engine::Vector3 camera = hero + Engine::Vector3(0, 7, -9.7f);
        out.clear();
        tree.Raycast(camera, hero - camera, Engine::Vector3::Distance(camera, hero), out);
        hits += out.size();
    }
    return Clock::now() - start;
}

void OccluderTest(benchmark::State& state) {
    Tree small(15, {0, 0, 0}, 1, 1.25f), large(15, {0, 0, 0}, 1, 1.25f);
    float smallSide = 0, largeSide = 0;
    Fill(small, 100, smallSide);
    Fill(large, 10000, largeSide);
    Clock::duration a{}, b{};
    size_t hitsSmall = 0, hitsLarge = 0;
    for (auto _ : state) {
        a += Query(small, smallSide, 200, hitsSmall);
        b += Query(large, largeSide, 200, hitsLarge);
    }
    state.counters["ratio"] = double(b.count()) / double(a.count());
    state.counters["hits100"] = double(hitsSmall) / double(state.iterations() * 200);
    state.counters["hits10000"] = double(hitsLarge) / double(state.iterations() * 200);
}

}  // namespace

BENCHMARK(OccluderTest)->Unit(benchmark::kMicrosecond);
