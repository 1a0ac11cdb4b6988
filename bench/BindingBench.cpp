// A checked method call and a property read through the generated bindings, against
// hand-written luaL_checkudata bindings of the same class, and the cost of an unpatched slot.
// Counters: each generated binding's time over its hand-written twin's ("ratio_to_hand"), and
// the nanoseconds a call through a slot adds to the same body without one ("ns_over_plain").
// A baseline runs first; filtered out, it leaves its counter at 0.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>

#include "base/Thread.h"
#include "fixtures/Sample.h"
#include "scene/World.h"
#include "script/Vm.h"

namespace {

using QVGame::SampleComponent;

// The baseline: what one would write by hand for the same two members.
int HandDescribe(lua_State* L) {
    auto* s = *static_cast<SampleComponent**>(luaL_checkudata(L, 1, "HandSample"));
    int n = int(luaL_checkinteger(L, 2));
    std::string r = s->Describe(n);
    lua_pushlstring(L, r.data(), r.size());
    return 1;
}

int HandIndex(lua_State* L) {
    auto* s = *static_cast<SampleComponent**>(luaL_checkudata(L, 1, "HandSample"));
    const char* k = luaL_checkstring(L, 2);
    if (k[0] == 's' && std::string_view(k) == "speed") {
        lua_pushnumber(L, s->speed());
        return 1;
    }
    luaL_getmetatable(L, "HandSample");
    lua_getfield(L, -1, "methods");
    lua_getfield(L, -1, k);
    return 1;
}

// Seconds per iteration of the baselines, kept for the benchmarks that compare with them.
double g_handCall = 0, g_handProperty = 0, g_plainCall = 0;

double Since(std::chrono::steady_clock::time_point begin, const benchmark::State& state) {
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return state.iterations() ? s / double(state.iterations()) : 0;
}

double Run(benchmark::State& state, const char* setup, const char* loop) {
    qv::MarkMainThread();
    Engine::World::Get().Clear();
    qv::Vm vm;
    lua_State* L = vm.state();
    Engine::Ref<Engine::Node> node(new Engine::Node("bench"));
    auto* s = node->AddComponent<SampleComponent>();
    auto** box = static_cast<SampleComponent**>(lua_newuserdatauv(L, sizeof(void*), 0));
    *box = s;
    luaL_newmetatable(L, "HandSample");
    lua_newtable(L);
    lua_pushcfunction(L, HandDescribe);
    lua_setfield(L, -2, "Describe");
    lua_setfield(L, -2, "methods");
    lua_pushcfunction(L, HandIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "hand");
    vm.Run(std::string(
               "node = Engine.Node.Find('bench'); gen = node:GetComponent(SampleComponent)\n") +
               setup,
           "setup");
    vm.Run(std::string("function loop(n) local x for i = 1, n do ") + loop + " end return x end",
           "loop");
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lua_getglobal(L, "loop");
        lua_pushinteger(L, 1000);
        lua_call(L, 1, 1);
        lua_pop(L, 1);
    }
    const double seconds = Since(begin, state);
    state.SetItemsProcessed(state.iterations() * 1000);
    vm.Close();
    Engine::World::Get().Clear();
    return seconds;
}

void GeneratedCall(benchmark::State& s) {
    const double t = Run(s, "", "x = gen:Describe(i)");
    s.counters["ratio_to_hand"] = g_handCall > 0 ? t / g_handCall : 0;
}
void HandCall(benchmark::State& s) {
    g_handCall = Run(s, "", "x = hand:Describe(i)");
}
void GeneratedProperty(benchmark::State& s) {
    const double t = Run(s, "", "x = gen.speed");
    s.counters["ratio_to_hand"] = g_handProperty > 0 ? t / g_handProperty : 0;
}
void HandProperty(benchmark::State& s) {
    g_handProperty = Run(s, "", "x = hand.speed");
}
BENCHMARK(HandCall);
BENCHMARK(GeneratedCall);
BENCHMARK(HandProperty);
BENCHMARK(GeneratedProperty);

// The same out-of-line body with and without its slot test.
void PlainCall(benchmark::State& state) {
    qv::MarkMainThread();
    int i = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(QVGame::SamplePlain::Twice(++i));
    g_plainCall = Since(begin, state);
}
void SlotCall(benchmark::State& state) {
    qv::MarkMainThread();
    int i = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(SampleComponent::Twice(++i));
    if (g_plainCall > 0)
        state.counters["ns_over_plain"] = (Since(begin, state) - g_plainCall) * 1e9;
}
BENCHMARK(PlainCall);
BENCHMARK(SlotCall);

}  // namespace

BENCHMARK_MAIN();
