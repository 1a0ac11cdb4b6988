// The record of used paths: on only by the preference, first info text kept, written on request.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "scene/Preferences.h"

namespace QVGame::test {
namespace {

// Loads assets with collecting switched on and then off, and reads back the list that
// EndCollecting writes to the update directory.
class AssetCollectorTest : public LoaderFixture {
protected:
    std::vector<std::string> ListFiles() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir / "update"))
            if (e.path().filename().string().starts_with("file_list_"))
                out.push_back(e.path().string());
        return out;
    }
};

TEST_F(AssetCollectorTest, PathsAreRecordedOnceWithTheirFirstTextWhileThePreferenceIsOne) {
    Game({{"a.txt", "alpha"}, {"b.txt", "beta"}, {"shared", Bundle("shared", {{"t.txt", "t"}})}});
    std::string scene = "login";
    AssetCollector::SetLuaInfoProvider([&] { return scene; });
    Engine::Preferences::SetInt("EnableCollectingAssets", 1);
    ResourceLoader::LoadBinaryAssetSync("a.txt", nullptr, nullptr, 0);
    scene = "";
    ResourceLoader::LoadAssetBundleSync("shared", nullptr, nullptr, false, "", 0);
    scene = "battle";
    // Without this the second load of a.txt could be answered from the cache, and the repeated
    // path would not be put to the test.
    LoaderCache::ClearCaches();
    ResourceLoader::LoadBinaryAssetSync("a.txt", nullptr, nullptr, 0);  // a new loader, same path
    AssetCollector::EndCollecting();
    auto lists = ListFiles();
    ASSERT_EQ(lists.size(), 1u);
    // The path and its text are separated by two tabs; shared was loaded while the text was empty,
    // so its line holds the path alone. The text "battle" is absent because a.txt already had
    // "login".
    EXPECT_EQ(qv::ReadTextFile(lists[0]), "a.txt\t\tlogin\nshared\n");
    EXPECT_EQ(ErrorsContaining("EndCollecting()，文件保存在 " + lists[0]), 1);

    // After a clear the preference is read again.
    AssetCollector::ClearCollection();
    Engine::Preferences::SetInt("EnableCollectingAssets", 0);
    // The first list is removed so that any file found at the end must come from the second run.
    std::filesystem::remove(lists[0]);
    ResourceLoader::LoadBinaryAssetSync("b.txt", nullptr, nullptr, 0);
    AssetCollector::EndCollecting();
    EXPECT_TRUE(ListFiles().empty());
}

}  // namespace
}  // namespace QVGame::test
