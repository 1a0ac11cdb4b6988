// Navigation files through the loaders: the answer comes in a later frame with the load
// already released; a second request meanwhile is refused; an abandoned load tells only its
// own caller; a file that makes no mesh leaves the one held.
#include <gtest/gtest.h>

#include "maps/navigation/MapManager.h"
#include "navigation/NavMeshFile.h"
#include "src/resources/LoaderFixture.h"

namespace QVGame::test {
namespace {

using NavLoadTest = LoaderFixture;

std::string Square() {
    Engine::NavMeshFile f;
    f.vertices = {0, 0, 0, 4, 0, 0, 4, 0, 4, 0, 0, 4};
    f.polygons.push_back({{0, 1, 2, 3}, 1, 1});
    f.geometryVertices = f.vertices;
    f.geometryTriangles = {0, 1, 2, 0, 2, 3};
    auto bytes = f.Write();
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(NavLoadTest, AnswersInALaterFrameRefusesMeanwhileAndKeepsTheOldMeshOnBadFiles) {
    Game({{"navm/town.navm", Square()}, {"navm/broken.navm", "not a mesh"}});
    auto* maps = (new Engine::Node("maps"))->AddComponent<MapManager>();
    std::vector<std::pair<bool, std::string>> answers;
    auto note = [&](bool ok, std::string message) { answers.push_back({ok, message}); };

    maps->LoadNavDataAsync("town", note, 0);
    EXPECT_TRUE(answers.empty());  // never inside the request
    maps->LoadNavDataAsync("forest", note, 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second, "正在加载（下载）其他nav文件(navm/town.navm)");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].first);
    EXPECT_EQ(maps->getNavBinLoader(), nullptr);
    const int64_t held = maps->GetNavMeshGame();
    EXPECT_NE(held, 0);

    maps->LoadNavDataAsync("town", note, 0);
    EXPECT_EQ(answers.back().second, "已经是当前的nav");
    maps->LoadNavDataAsync("broken", note, 0);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 4; }));
    EXPECT_FALSE(answers.back().first);
    EXPECT_EQ(answers.back().second, "nav文件读取失败");
    EXPECT_EQ(maps->GetNavMeshGame(), held);  // the old mesh answers on

    // Abandoned: its late answer tells its caller only; the mesh stays.
    int late = 0;
    maps->LoadNavDataAsync(
        "missing", [&](bool ok, std::string) { late += ok ? 100 : 1; }, 0);
    maps->UnloadNavData();
    EXPECT_EQ(maps->getNavBinLoader(), nullptr);
    RunUntil([&] { return late > 0; });
    EXPECT_LE(late, 1);
    EXPECT_EQ(maps->GetNavMeshGame(), held);
}

// The restart's unload also abandons a load in flight: a map asked for before the restart must
// not arrive after it.
TEST_F(NavLoadTest, TheRestartsUnloadAbandonsTheLoadInFlight) {
    Game({{"navm/town.navm", Square()}, {"navm/village.navm", Square()}});
    auto* maps = (new Engine::Node("maps"))->AddComponent<MapManager>();
    std::vector<bool> answers;
    auto note = [&](bool ok, std::string) { answers.push_back(ok); };
    maps->LoadNavDataAsync("town", note, 0);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    ASSERT_NE(maps->GetNavMeshGame(), 0);

    maps->LoadNavDataAsync("village", note, 0);
    ASSERT_NE(maps->getNavBinLoader(), nullptr);
    bool continued = false;
    maps->UnloadCurrentScene([&] { continued = true; });
    EXPECT_TRUE(continued);
    EXPECT_EQ(maps->getNavBinLoader(), nullptr);
    EXPECT_EQ(maps->GetNavMeshGame(), 0);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers.back());
    EXPECT_EQ(maps->GetNavMeshGame(), 0);
}

}  // namespace
}  // namespace QVGame::test
