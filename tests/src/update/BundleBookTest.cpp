// Packed bundles are found by the resource book like any file: in the package (scrambled or
// not) or only on the server, and the bytes it gives open as bundles.
#include "assets/AssetBundle.h"
#include "assets/TextAsset.h"
#include "src/update/BookFixture.h"
#include "update/ResourceBytes.h"

namespace QVGame::test {
namespace {

using BundleBookTest = BookFixture;

TEST_F(BundleBookTest, BundlesLieWhereTheirFilesWouldAndOpenFromTheBooksBytes) {
    for (bool scramble : {false, true}) {
        dir.Write("game/Bundles/ui/icons/note.txt", "icons");
        dir.Write("game/Bundles/far/away/note.txt", "away");
        Pack({}, std::string(R"({"package": "com.test.game", "remote": ["far/*"], "scramble": )") +
                     (scramble ? "true" : "false") + "}");
        book()->Initialize();
        EXPECT_EQ(book()->isConfusedAndEncoded(), scramble);
        EXPECT_EQ(Where("ui/icons"), "Local");
        EXPECT_EQ(Where("dep.bin"), "Local");
        EXPECT_EQ(Where("far/away"), "Server");
        auto bytes = ResourceBytes::LoadAssetData("ui/icons");
        Engine::Ref<Engine::AssetBundle> b(Engine::AssetBundle::LoadFromMemory(bytes));
        ASSERT_TRUE(b) << scramble;
        auto* note = dynamic_cast<Engine::TextAsset*>(b->LoadAsset("note"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), "icons");
        b->Unload(true);
        book()->Destroy();
    }
}

}  // namespace
}  // namespace QVGame::test
