// A request from Lua for an asset that is loaded already (request, read, release), with one live
// loader and with 10,000 live loaders of the same bundle: the second against the first as the
// baseline, which should stay near 1 ("ratio_to_one").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <lua.hpp>

#include "assets/BundleFormat.h"
#include "base/File.h"
#include "base/Thread.h"
#include "core/Timer.h"
#include "resources/ResourceLoader.h"
#include "resources/loaders/LoaderCache.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "script/Vm.h"
#include "update/ResourceFileBook.h"

namespace {

// Both the number of assets in the bundle and the larger live count. A live count above it would
// ask for assets the bundle does not hold.
constexpr int kAssets = 10000;

// Seconds per iteration with one live loader, the baseline.
double g_oneLive = 0;

// Writes a bundle to a temporary folder, keeps `live` of its assets loaded from Lua, then times
// batches of 1000 requests for asset a0. The bundle is the same for every live count, so only the
// number of live loaders differs between runs. Returns seconds per batch.
double Request(benchmark::State& state, int live) {
    qv::MarkMainThread();
    Engine::World::Get().Clear();
    const auto root = std::filesystem::temp_directory_path() / "qv-loader-bench";
    std::filesystem::create_directories(root / "local/bench");
    qv::BundleWriter w("bench/hero");
    for (int i = 0; i < kAssets; ++i) {
        const std::string text = "asset " + std::to_string(i);
        w.Add("Text/a" + std::to_string(i) + ".txt", "TextAsset", "Engine.TextAsset",
              qv::Bytes(text.begin(), text.end()));
    }
    auto bytes = w.Build();
    // The path below "local" repeats the bundle name that the script asks for, and "local" is the
    // store path given to the file book.
    qv::WriteFileAtomic((root / "local/bench/hero").string(), qv::ByteView(bytes));
    auto* book = QVGame::ResourceFileBook::instance();
    book->isPublishVer(false);
    book->UseStorePaths((root / "local").string(), (root / "update").string());
    auto* node = new Engine::Node("managers");
    node->AddComponent<QVGame::Timer>();
    node->AddComponent<QVGame::ResourceLoader>();

    qv::Vm vm;
    lua_State* L = vm.state();
    // The global `held` keeps the loaders referenced during the timing. With live = 1 the loop
    // runs from 0 to 0 and holds a0 alone, so a0 is loaded already in both benchmarks.
    vm.Run("held = {}\nfor i = 0, " + std::to_string(live - 1) +
               " do held[#held + 1] = ResourceLoader.LoadAssetSync('bench/hero', "
               "'Text/a' .. i .. '.txt', nil, nil, nil, Engine.TextAsset, false) end\n"
               "function loop(n) local x for i = 1, n do\n"
               "  local l = ResourceLoader.LoadAssetSync('bench/hero', 'Text/a0.txt', nil, nil, "
               "nil, Engine.TextAsset, false)\n"
               "  x = l.asset\n  ResourceLoader.DestroyLoader(l)\n"
               "end return x end",
           "bench");
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // lua_call takes the function and its argument off the stack and leaves one result;
        // popping that keeps the stack level from one iteration to the next.
        lua_getglobal(L, "loop");
        lua_pushinteger(L, 1000);
        lua_call(L, 1, 1);
        lua_pop(L, 1);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(state.iterations() ? state.iterations() : 1);
    state.SetItemsProcessed(state.iterations() * 1000);
    // Read before the release below, while the held loaders still count.
    state.counters["live"] = double(QVGame::LoaderCache::GetCount<QVGame::AssetLoader>());
    // The held loaders can be reached only through this Lua state, so they are released before it
    // closes.
    vm.Run("for _, l in ipairs(held) do ResourceLoader.DestroyLoader(l) end", "release");
    QVGame::LoaderCache::ClearCaches();
    vm.Close();
    Engine::World::Get().Clear();
    book->Destroy();
    std::filesystem::remove_all(root);
    return seconds;
}

void RequestWithOneLiveLoader(benchmark::State& s) {
    g_oneLive = Request(s, 1);
}
void RequestWithTenThousandLiveLoaders(benchmark::State& s) {
    const double t = Request(s, kAssets);
    // 0 means that the one-loader benchmark has not run.
    s.counters["ratio_to_one"] = g_oneLive > 0 ? t / g_oneLive : 0;
}

}  // namespace

BENCHMARK(RequestWithOneLiveLoader)->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestWithTenThousandLiveLoaders)->Unit(benchmark::kMicrosecond);
