// Font bundles: the one font of a bundle is registered with the UI under its name until the
// bundle is unloaded; a second load of the path loads nothing; two fonts register the first.
#include <gtest/gtest.h>

// OpenSSL (through the test server) declares a type named like the UI namespace.
#define UI OpenSslUi
#include "../LoaderFixture.h"
#undef UI
#include "ui/Font.h"

namespace QVGame::test {
namespace {

class FontBundleTest : public LoaderFixture {
protected:
    static std::string FontBundle(const std::string& name, int fonts) {
        const auto bytes = qv::ReadFile(kFace);
        qv::BundleWriter w(name);
        for (int i = 0; i < fonts; ++i)
            w.Add("font" + std::to_string(i) + ".ttc", "Font", "UI.Font", bytes);
        auto b = w.Build();
        return std::string(b.begin(), b.end());
    }
    static constexpr const char* kFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

TEST_F(FontBundleTest, RegistersTheFirstFontUntilUnloaded) {
    if (!std::filesystem::exists(kFace)) GTEST_SKIP() << "needs fonts-wqy-microhei";
    Game({{"fonts/hei", FontBundle("fonts/hei", 1)},
          {"fonts/two", FontBundle("fonts/two", 2)},
          {"dep.bin", DepBin({"fonts/hei", "fonts/two"}, {{}, {}})}});
    loader->Initialize();
    ConsoleWindow::TakeAll();
    loader->LoadFontBundle("fonts/hei");
    const std::string name = "WenQuanYi Micro Hei";
    UI::Font* font = UI::Font::GetFont(name);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, UI::Font::defaultFont());
    EXPECT_TRUE(font->HasCharacter(0x542F));  // 启
    loader->LoadFontBundle("fonts/hei");      // recorded: nothing loads
    EXPECT_EQ(UI::Font::GetFont(name), font);
    loader->UnloadFontBundle("fonts/hei");
    EXPECT_EQ(UI::Font::GetFont(name), UI::Font::defaultFont());
    loader->UnloadFontBundle("never/loaded");
    loader->LoadFontBundle("fonts/two");
    EXPECT_NE(UI::Font::GetFont(name), UI::Font::defaultFont());
    bool twoFonts = false;
    for (auto& line : ConsoleWindow::TakeAll())
        twoFonts |= line.message.find("一个ab不能包含多个字体！") != std::string::npos;
    EXPECT_TRUE(twoFonts);
    loader->Clear();
    EXPECT_EQ(UI::Font::GetFont(name), UI::Font::defaultFont());
}

}  // namespace
}  // namespace QVGame::test
