// The launch of a game of 2,000 scripts and a 50,000-line resource list, from the start of the
// resource step to the first line of Main, against its floor: decrypting and inflating the
// same pack plus the start of an empty game. Both run in this process on one package. Counters:
// the launch in milliseconds ("launch_ms") and over its floor ("ratio_to_floor"; the floor runs
// first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "PackWriter.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/ZipReader.h"
#include "core/LuaHelper.h"
#include "core/PackKey.h"
#include "core/XXTEA.h"
#include "scene/Application.h"
#include "scene/World.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace {

namespace fs = std::filesystem;
using namespace QVGame;

struct Package {
    std::string root = (fs::temp_directory_path() / "qvgame-launch-bench").string();
    Package() {
        fs::remove_all(root);
        fs::create_directories(root + "/game/Scripts/Base/m");
        for (int d = 0; d < 50; ++d)
            fs::create_directories(root + "/game/Files/r/f" + std::to_string(d));
        for (int i = 0; i < 2000; ++i)
            qv::WriteTextFileAtomic(root + "/game/Scripts/Base/m/s" + std::to_string(i) + ".lua",
                                    "local t = {}\nfor i = 1, 10 do t[i] = i * " +
                                        std::to_string(i) + " end\nreturn t\n");
        qv::WriteTextFileAtomic(root + "/game/Scripts/Agent.lua", "");
        qv::WriteTextFileAtomic(root + "/game/Scripts/Main.lua", "first_line_of_main = true\n");
        // The list's entries come from Files/: 50,000 small files, most of them on the server.
        for (int i = 0; i < 50000; ++i)
            qv::WriteTextFileAtomic(root + "/game/Files/r/f" + std::to_string(i / 1000) + "/" +
                                        std::to_string(i) + ".txt",
                                    std::to_string(i));
        qv::WriteTextFileAtomic(root + "/game/game.json", R"({"remote": ["r/*"]})");
        qvpack::WritePackage(root + "/game", root + "/out", {});
        qv::Paths::SetPackage(root + "/out/package");
        PackageFiles::SetRoot(root + "/out/package");
        Engine::Application::Configure(true, 1280, 720, root + "/out/package");
        UpdateSettings::Get().defaultLanguage = [] { return std::string("cn"); };
    }
    ~Package() { fs::remove_all(root); }
};

Package& Shared() {
    static Package p;
    return p;
}

using Clock = std::chrono::steady_clock;

// Seconds per round of the floor.
double g_floor = 0;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void LaunchToMain(benchmark::State& state) {
    auto& p = Shared();
    Clock::duration timed{};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(p.root + "/data");
        state.ResumeTiming();
        const auto begin = Clock::now();
        auto* book = ResourceFileBook::instance();
        book->UseStorePaths(p.root + "/out/package", p.root + "/data/");
        book->Initialize();
        auto& lua = LuaHelper::instance();
        lua.settings().packs = ScriptPackLocator(p.root + "/data", p.root + "/out/package");
        lua.Start();
        timed += Clock::now() - begin;
        state.PauseTiming();
        lua.SetIgnoreDelegateRef(true);
        lua.Destroy();
        book->Destroy();
        state.ResumeTiming();
    }
    const double launch = Seconds(timed) / double(state.iterations());
    state.counters["launch_ms"] = launch * 1e3;
    if (g_floor > 0) state.counters["ratio_to_floor"] = launch / g_floor;
}

void DecryptInflateAndEmptyStart(benchmark::State& state) {
    auto& p = Shared();
    Clock::duration timed{};
    for (auto _ : state) {
        const auto begin = Clock::now();
        auto bytes = qv::ReadFile(p.root + "/out/package/S/s0");
        const std::string& key = PackKey::Get();
        auto zip = XXTEA::Decrypt(bytes, std::vector<uint8_t>(key.begin(), key.end()));
        qv::ZipReader reader(zip);
        size_t total = 0;
        for (size_t i = 0; i < reader.Count(); ++i) total += reader.Read(i).size();
        benchmark::DoNotOptimize(total);
        qv::Vm vm;
        vm.Run("first_line_of_main = true", "Main.lua");
        timed += Clock::now() - begin;
        state.PauseTiming();
        vm.Close();
        state.ResumeTiming();
    }
    g_floor = Seconds(timed) / double(state.iterations());
}

BENCHMARK(DecryptInflateAndEmptyStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LaunchToMain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
