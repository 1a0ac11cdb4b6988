// Bundles: opening costs in proportion to the index, not to the payloads (bundles of the same
// index with 16-byte and 1 MiB payloads, and one with ten times the index); an asynchronous load
// of a 2048x2048 PNG keeps the decode off the main thread (main-thread time of the request
// against its whole time, and against a load on the main thread).
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/AssetBundle.h"
#include "assets/AssetBundleRequest.h"
#include "assets/BundleFormat.h"
#include "base/File.h"
#include "graphics/Texture2D.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The folder is emptied and created on the first call alone, through the static's initialiser.
// Leftovers of an earlier run go, while bundles written during this run survive later calls.
std::string Dir() {
    static const std::string dir = [] {
        auto d = (fs::temp_directory_path() / "qvgame-bundle-bench").string();
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Each payload is filled with its index cut to a byte, so in a bundle of 1000 entries, items 0 and
// 256 hold the same bytes under different names.
std::string WriteBundle(const std::string& name, int entries, size_t payload) {
    qv::BundleWriter w(name);
    for (int i = 0; i < entries; ++i)
        w.Add("Assets/Data/item_" + std::to_string(i) + ".bytes", "TextAsset", "Engine.TextAsset",
              qv::Bytes(payload, uint8_t(i)));
    const std::string path = Dir() + "/" + name;
    qv::WriteFileAtomic(path, w.Build());
    return path;
}

// Seconds a median open of the file takes.
double OpenSeconds(const std::string& path, int rounds) {
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        Engine::AssetBundle* b = Engine::AssetBundle::LoadFromFile(path);
        // The clock stops before the null check and the unload, so neither counts towards the
        // open.
        t.push_back(Seconds(Clock::now() - start));
        if (!b) std::abort();
        b->Unload(true);
    }
    std::sort(t.begin(), t.end());
    // The middle of the sorted times keeps a few slow opens from swaying the result. With 200
    // rounds this is index 100, the upper of the two middle values.
    return t[t.size() / 2];
}

void OpenCostFollowsTheIndex(benchmark::State& state) {
    // Against the first bundle, the second changes just the payload size and the third just the
    // number of entries, so each ratio below isolates one factor.
    const auto small = WriteBundle("small", 100, 16);
    const auto big = WriteBundle("big", 100, 1 << 20);
    const auto wide = WriteBundle("wide", 1000, 16);
    double s = 0, b = 0, w = 0;
    for (auto _ : state) {
        s = OpenSeconds(small, 200);
        b = OpenSeconds(big, 200);
        w = OpenSeconds(wide, 200);
    }
    state.counters["small_payload_us"] = s * 1e6;
    state.counters["big_payload_us"] = b * 1e6;
    state.counters["big_over_small"] = b / s;  // the file is 6,500 times larger
    state.counters["ten_times_index_over_small"] = w / s;
}

// Builds the same opaque image every time, from a fixed seed. The high four bits of a colour byte
// are noise and the low four are the row modulo 16, so row 17 contributes 1; every fourth byte is
// alpha, set to 255.
qv::Bytes Png2048() {
    const int n = 2048;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    uint32_t x = 12345;
    for (size_t i = 0; i < px.size(); ++i) {
        x = x * 1103515245u + 12345u;  // noise, so that decoding does real work
        px[i] = i % 4 == 3 ? 255 : uint8_t(((x >> 16) & 0xF0) | ((i / (n * 4)) % 16));
    }
    qv::Bytes file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* p = static_cast<uint8_t*>(data);
            // Appends, because the writer may hand over its output in several pieces.
            static_cast<qv::Bytes*>(out)->insert(static_cast<qv::Bytes*>(out)->end(), p, p + size);
        },
        &file, n, n, 4, px.data(), n * 4);
    return file;
}

// Main-thread time is the sum of three parts: making the request, each poll, and fetching the
// asset. The sleeps between polls enter the total but not that sum.
void AsyncImageDecodesOffTheMainThread(benchmark::State& state) {
    qv::BundleWriter w("image");
    w.Add("Big.png", "Texture2D", "Engine.Texture2D", Png2048());
    const std::string path = Dir() + "/image";
    qv::WriteFileAtomic(path, w.Build());
    double main = 0, total = 0, sync = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto* b = Engine::AssetBundle::LoadFromFile(path);
        auto start = Clock::now();
        // The entry was added as "Big.png" and is asked for as "big", without case or extension; a
        // failed load ends in the abort below.
        Engine::Ref<Engine::AssetBundleRequest> r(b->LoadAssetAsync("big"));
        Clock::duration onMain = Clock::now() - start;
        while (!r->isDone()) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
            auto poll = Clock::now();
            // No world frame runs in this benchmark, so the loop polls pending operations itself.
            Engine::AsyncOperation::PollAll();
            onMain += Clock::now() - poll;
        }
        auto read = Clock::now();
        auto* tex = static_cast<Engine::Texture2D*>(r->asset());
        onMain += Clock::now() - read;
        total += Seconds(Clock::now() - start);
        main += Seconds(onMain);
        if (!tex || tex->width() != 2048) std::abort();
        // Unloads with its assets, so that the synchronous load below starts from a newly opened
        // bundle.
        b->Unload(true);

        b = Engine::AssetBundle::LoadFromFile(path);
        auto syncStart = Clock::now();
        benchmark::DoNotOptimize(b->LoadAsset("big"));
        sync += Seconds(Clock::now() - syncStart);
        b->Unload(true);
        ++rounds;
    }
    state.counters["main_thread_ms"] = main / rounds * 1e3;
    state.counters["total_ms"] = total / rounds * 1e3;
    // A ratio of sums, so the number of rounds cancels out.
    state.counters["main_over_total"] = main / total;
    state.counters["load_on_main_thread_ms"] = sync / rounds * 1e3;
}

// One iteration is enough here, as it already takes medians of 200 opens; the image benchmark
// averages its five.
BENCHMARK(OpenCostFollowsTheIndex)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AsyncImageDecodesOffTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
