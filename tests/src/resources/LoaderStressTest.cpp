// Seeded random requests, releases, collections, frames and restarts: every callback that should
// run runs exactly once, and once everything is released no loader is left.
#include <gtest/gtest.h>

#include <random>

#include "LoaderFixture.h"
#include "assets/TextAsset.h"

namespace QVGame::test {
namespace {

class LoaderStressTest : public LoaderFixture {};

TEST_F(LoaderStressTest, TenThousandRandomStepsLeaveNoLoaderAndLoseNoCallback) {
    Game({{"a.txt", "alpha"},
          {"far/b.txt", "beta"},
          {"ui/hero", PrefabBundle("ui/hero", "Hero")},
          {"shared", Bundle("shared", {{"Text/a.txt", "A"}})},
          {"far/skin", Bundle("far/skin", {{"Text/skin.txt", "S"}})},
          {"dep.bin", DepBin({"ui/hero", "shared", "far/skin"}, {{1}, {2}})}},
         R"({"remote": ["far/*"]})");
    loader->Initialize();
    const std::vector<std::string> files = {"a.txt", "far/b.txt", "missing.txt"};
    const std::vector<std::pair<std::string, std::string>> assets = {{"ui/hero", "Hero"},
                                                                     {"shared", "Text/a.txt"},
                                                                     {"far/skin", "Text/skin.txt"},
                                                                     {"nowhere", "x"},
                                                                     {"shared", "absent"}};

    std::mt19937 rng(20261229);
    std::vector<int> calls;     // per callback: how often it ran
    std::vector<bool> excused;  // its loader was cleared by a restart before it could answer
    std::vector<Engine::Ref<BaseLoader>> held;
    auto callback = [&]() {
        const size_t id = calls.size();
        calls.push_back(0);
        excused.push_back(false);
        return id;
    };
    const auto* text = Engine::TypeOf<Engine::TextAsset>();
    for (int step = 0; step < 10000; ++step) {
        const unsigned roll = rng() % 100;
        const ELoadMode mode = rng() % 2 ? ELoadMode::Sync : ELoadMode::Async;
        if (roll < 45) {
            const size_t id = callback();
            LoadAssetCallback done([&calls, id](Engine::Object*) { ++calls[id]; });
            const auto& [bundle, asset] = assets[rng() % assets.size()];
            BaseLoader* made = nullptr;
            switch (rng() % 4) {
                case 0: {
                    LoadBinaryAssetCallback bytes(
                        [&calls, id](std::optional<std::vector<uint8_t>>) { ++calls[id]; });
                    const auto& file = files[rng() % files.size()];
                    made = mode == ELoadMode::Sync
                               ? ResourceLoader::LoadBinaryAssetSync(file, bytes, nullptr, 0)
                               : ResourceLoader::LoadBinaryAssetAsync(file, bytes, nullptr, 0);
                    break;
                }
                case 1:
                    made = mode == ELoadMode::Sync ? ResourceLoader::LoadAssetBundleSync(
                                                         bundle, done, nullptr, false, "", 0)
                                                   : ResourceLoader::LoadAssetBundleAsync(
                                                         bundle, done, nullptr, false, nullptr, 0);
                    break;
                case 2:
                    made = mode == ELoadMode::Sync
                               ? ResourceLoader::LoadAssetSync(bundle, asset, done, nullptr,
                                                               nullptr, text, rng() % 3 == 0)
                               : ResourceLoader::LoadAssetAsync(bundle, asset, done, nullptr,
                                                                nullptr, text, rng() % 3 == 0);
                    break;
                default:
                    made = mode == ELoadMode::Sync
                               ? ResourceLoader::LoadInstanceAssetSync(bundle, asset, done, nullptr,
                                                                       nullptr, nullptr, false)
                               : ResourceLoader::LoadInstanceAssetAsync(
                                     bundle, asset, done, nullptr, nullptr, nullptr, false);
                    break;
            }
            ASSERT_NE(made, nullptr);
            held.push_back(made);
        } else if (roll < 80 && !held.empty()) {
            const size_t at = rng() % held.size();
            ResourceLoader::DestroyLoader(held[at].Raw());
            held.erase(held.begin() + long(at));
        } else if (roll < 85) {
            ResourceLoader::ForceCollectAssets();
        } else if (roll < 99) {
            Frames(1 + int(rng() % 3), rng() % 10 == 0 ? 3.1f : 1.f / 60);
        } else {
            // The in-place restart: whatever was still waiting is cleared with its loader.
            for (size_t id = 0; id < calls.size(); ++id)
                excused[id] = excused[id] || calls[id] == 0;
            loader->Clear();
            held.clear();
            book()->Restart();
            loader->Restart();
            DownloadHelper::SetFileSaveRoot(dir / "update");
            DownloadHelper::AddDownloadHost(server.host());
        }
    }
    for (auto& l : held) ResourceLoader::DestroyLoader(l.Raw());
    held.clear();
    // Only the shader bundle's loader stays: it is kept for good.
    const int kept = ResourceLoader::GetShaderAssetBundle() ? 1 : 0;
    ASSERT_TRUE(RunUntil([&] {
        ResourceLoader::ForceCollectAssets();
        return LoaderCache::UnusedCount() == 0 && LoaderCache::GetCount<BinaryAssetLoader>() == 0 &&
               LoaderCache::GetCount<AssetBundleLoader>() == kept &&
               LoaderCache::GetCount<AssetLoader>() == 0;
    }));
    int lost = 0, twice = 0;
    for (size_t id = 0; id < calls.size(); ++id) {
        twice += calls[id] > 1;
        lost += calls[id] == 0 && !excused[id];
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(calls.size(), 4000u);
}

}  // namespace
}  // namespace QVGame::test
