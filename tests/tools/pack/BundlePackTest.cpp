// Bundles/ packed: each folder one bundle, listed like any resource, kept on the server when
// "remote" says, with a dependency table the loaders read; bad input stops the packer naming the
// file and the name.
#include <gtest/gtest.h>

#include <filesystem>

#include "BundlePacker.h"
#include "PackWriter.h"
#include "assets/AssetBundle.h"
#include "assets/AudioClip.h"
#include "base/Digest.h"
#include "base/File.h"
#include "core/LuaNative.h"
#include "engine/assets/BundleFixture.h"
#include "fixtures/Sample.h"
#include "fixtures/SampleSettings.h"
#include "graphics/Shader.h"
#include "render/shader/ShaderManager.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "update/ResListText.h"

namespace {

namespace fs = std::filesystem;

// Gives the plain text of an encrypted, zipped file, or "" when the library refuses it, for
// example under a wrong key. The buffer belongs to the library, so it is copied and then handed
// back to qvlib_freeBuffer.
std::string Decrypt(const std::string& file, const std::string& key) {
    auto bytes = qv::ReadFile(file);
    uint8_t* out = nullptr;
    size_t size = 0;
    if (qvlib_decryptZippedBuffer(bytes.data(), bytes.size(), key.c_str(), &out, &size) != 0)
        return "";
    std::string text(reinterpret_cast<char*>(out), size);
    qvlib_freeBuffer(out);
    return text;
}

// A small game that packs without error, made anew for each use so that a test can spoil it. Its
// two bundles are ui/icons and menu; the folder sub is part of ui/icons, not a bundle of its own.
struct Game {
    Game() {
        dir.Write("game/Scripts/Agent.lua", "");
        dir.Write("game/Scripts/Main.lua", "");
        dir.Write("game/Bundles/ui/icons/note.txt", "note");
        qv::WriteFileAtomic(dir / "game/Bundles/ui/icons/Logo.png", qvtest::Png(2, 2, 10));
        dir.Write("game/Bundles/ui/icons/sub/Hero.json",
                  R"({"name": "Hero", "components": [{"type": "SampleComponent",
                      "fields": {"count": 4}}]})");
        // The icon refers to an asset of the other bundle, which is what gives menu its
        // dependency. It says "logo" for Logo.png: names match without regard to case or
        // extension.
        dir.Write("game/Bundles/menu/Menu.json",
                  R"({"class": "SampleSettings", "fields": {"title": "m",
                      "icon": {"asset": "logo", "bundle": "ui/icons"}}})");
        dir.Write("game/game.json", R"({"remote": ["menu"]})");
    }
    qvtest::TempDir dir;
};

TEST(BundlePackTest, FoldersBecomeListedBundlesWithADependencyTable) {
    Game g;
    qvpack::PackOptions options;
    options.scriptPacks = false;
    // The same game is packed twice so that the lists and a bundle can be compared: equal input
    // must give equal bytes.
    qvpack::WritePackage(g.dir / "game", g.dir / "one", options);
    qvpack::WritePackage(g.dir / "game", g.dir / "two", options);
    // The key of a default configuration serves because the sample game.json sets nothing but
    // "remote".
    const std::string key = qvpack::GameConfig().resListKey;
    const std::string list = Decrypt(g.dir / "one/package/ResList/cn_etc", key);
    EXPECT_EQ(list, Decrypt(g.dir / "two/package/ResList/cn_etc", key));

    // Listed as resources named by their folder; "menu" only on the server.
    std::map<std::string, QVGame::ResListText::Line> lines;
    size_t at = 0;
    // Takes one line at a time up to its line break and keeps only those that parse as entries,
    // under their path.
    for (size_t end; (end = list.find('\n', at)) != std::string::npos; at = end + 1) {
        QVGame::ResListText::Line line;
        if (QVGame::ResListText::Parse(list.substr(at, end - at), line) ==
            QVGame::ResListText::Kind::Entry)
            lines[line.path] = line;
    }
    // Has to stop the test here: lines[...] on a missing name would insert an empty entry, and the
    // paths built from it below would name a folder.
    ASSERT_TRUE(lines.count("ui/icons") && lines.count("menu") && lines.count("dep.bin")) << list;
    const std::string icons = g.dir / "one/package/" + lines["ui/icons"].md5Path;
    EXPECT_TRUE(fs::exists(icons));
    EXPECT_EQ(qv::ReadFile(icons),
              qv::ReadFile(g.dir / "two/package/" + lines["ui/icons"].md5Path));
    // A remote bundle must be absent from the package and present on the server side, with the
    // digest that the list promises.
    EXPECT_FALSE(fs::exists(g.dir / "one/package/" + lines["menu"].md5Path));
    const std::string menu = g.dir / "one/server/" + lines["menu"].md5Path;
    EXPECT_EQ(qv::Md5Hex(qv::ReadFile(menu)), lines["menu"].md5);

    // The dependency table: names, then menu (0) depends on ui/icons (2), then -1.
    const std::string dep = Decrypt(g.dir / "one/package/" + lines["dep.bin"].md5Path, key);
    // Each name stands behind its length, written as an octal escape: \17 is 15 for
    // shaders/shaders and \10 is 8 for ui/icons. The sizes 4 and 16 are given because the zero
    // bytes would otherwise end the strings early.
    const std::string want = std::string("\3\0\0\0", 4) + "\4menu" + "\17shaders/shaders" +
                             "\10ui/icons" +
                             std::string("\0\0\0\0\1\0\0\0\2\0\0\0\xFF\xFF\xFF\xFF", 16);
    EXPECT_EQ(dep, want);

    // The shader bundle holds the client's own shaders, read with the shader key.
    ASSERT_TRUE(lines.count("shaders/shaders"));
    // This bundle is encrypted under a key of its own, so it is decrypted first and opened from
    // memory, while the two bundles below open straight from their files.
    const std::string shaders = Decrypt(g.dir / "one/package/" + lines["shaders/shaders"].md5Path,
                                        QVGame::ShaderManager::key());
    Engine::Ref<Engine::AssetBundle> s(
        Engine::AssetBundle::LoadFromMemory(qv::Bytes(shaders.begin(), shaders.end())));
    ASSERT_TRUE(s);
    // The asset is found as "Lit", while the shader's own name is "QV/Lit".
    auto* lit = dynamic_cast<Engine::Shader*>(s->LoadAsset("Lit"));
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->name(), "QV/Lit");
    s->Unload(true);

    // What the client opens: the assets, and the reference bound once its bundle is open.
    auto* m = Engine::AssetBundle::LoadFromFile(menu);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetDependencies(), std::vector<std::string>{"ui/icons"});
    // Must be open before the menu asset is loaded below, or the icon would have no bundle to be
    // found in.
    auto* i = Engine::AssetBundle::LoadFromFile(icons);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetAllAssetNames(),
              (std::vector<std::string>{"Logo.png", "note.txt", "sub/Hero.json"}));
    // Found without its folder, its extension or its capital letter, although the full name is
    // sub/Hero.json.
    auto* hero = dynamic_cast<Engine::Node*>(i->LoadAsset("hero"));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetComponent<QVGame::SampleComponent>()->count, 4);
    auto* settings = dynamic_cast<QVGame::SampleSettings*>(m->LoadAsset("menu"));
    ASSERT_NE(settings, nullptr);
    // Compares pointers: the reference must lead to the very object the bundle gives out, not to a
    // second copy.
    EXPECT_EQ(settings->icon.Raw(), i->LoadAsset("logo"));
    m->Unload(true);
    i->Unload(true);

    // Loose: plain paths.
    options.loose = true;
    // A loose package puts a bundle under its plain name instead of its digest path, with the same
    // bytes inside.
    qvpack::WritePackage(g.dir / "game", g.dir / "loose", options);
    EXPECT_EQ(qv::ReadFile(g.dir / "loose/package/ui/icons"), qv::ReadFile(icons));
    EXPECT_TRUE(fs::exists(g.dir / "loose/package/dep.bin"));
}

// Each case spoils one file of an otherwise good game, so the error can have only that one cause.
// The message must name the file and the faulty name, since that is all an author has to go by.
TEST(BundlePackTest, BadAssetsStopThePackerNamingTheFileAndTheName) {
    // The file is given below Bundles/. The message is a part of the expected error, so the packer
    // may put more text around it. The asset 'note' does exist as note.txt, so that case shows
    // that a matching name alone does not satisfy a reference.
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"menu/Menu.json", R"({"class": "SampleSettings", "fields": {"titel": "m"}})",
         "menu/Menu.json: SampleSettings has no stored field 'titel'"},
        {"menu/Menu.json", R"({"class": "NoSuchSettings"})",
         "menu/Menu.json: unknown data class 'NoSuchSettings'"},
        {"ui/icons/sub/Hero.json", R"({"components": [{"type": "NoSuchComponent"}]})",
         "Hero.json: unknown component class 'NoSuchComponent'"},
        {"menu/Menu.json",
         R"({"class": "SampleSettings", "fields": {"icon": {"asset": "logo", "bundle": "gone"}}})",
         "menu/Menu.json: reference 'icon' names no bundle 'gone'"},
        {"menu/Menu.json",
         R"({"class": "SampleSettings", "fields": {"icon": {"asset": "note", "bundle": "ui/icons"}}})",
         "menu/Menu.json: reference 'icon' points to no asset 'note' in bundle 'ui/icons'"},
        {"ui/icons/Logo.png", "not a png", "Logo.png: not a PNG or JPG image"},
        {"ui/icons/click.ogg", "OggS", "click.ogg: truncated Ogg page at byte 0"},
    };
    for (auto& c : cases) {
        // A new game for each case, so that the bad file of one does not reach the next.
        Game g;
        // Replaces a file of the sample, except for click.ogg, which is added.
        g.dir.Write(std::string("game/Bundles/") + c.file, c.text);
        qvpack::PackOptions options;
        options.loose = true;
        try {
            qvpack::WritePackage(g.dir / "game", g.dir / "out", options);
            // Reached only when the packer accepted the bad input. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << c.file << " packed";
        } catch (const qvpack::PackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The program itself (which knows the engine's and the framework's classes) exits with 2.
    Game g;
    // The menu uses SampleSettings, a class of the tests that the program does not know; left in,
    // it could be the error reported instead of the misspelt field.
    fs::remove_all(g.dir / "game/Bundles/menu");
    g.dir.Write("game/Bundles/ui/icons/sub/Hero.json",
                R"({"components": [{"type": "Engine.Button", "fields": {"interactible": true}}]})");
    std::string out;
    // The slash binds tighter than the plus, so each path is joined first. The space after "game"
    // separates the two arguments, and 2>&1 brings the error text into out for the check below.
    EXPECT_EQ(
        qvtest::RunProgram(
            std::string(QV_PACK_EXE) + " " + g.dir / "game " + g.dir / "out --loose 2>&1", &out),
        2);
    EXPECT_NE(out.find("sub/Hero.json: Engine.Button has no stored field 'interactible'"),
              std::string::npos)
        << out;
}

}  // namespace

namespace {

// Calls BuildBundles directly and opens the result from memory, so nothing is written or encrypted
// on the way.
TEST(BundlePackTest, OggFilesBecomeAudioClips) {
    qvtest::TempDir dir;
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", "");
    // copy_file does not make folders, unlike TempDir's Write, so the bundle's folder has to exist
    // first.
    std::filesystem::create_directories(dir / "game/Bundles/sfx");
    std::filesystem::copy_file(std::string(QV_TEST_DIR) + "/fixtures/audio/tone.ogg",
                               dir / "game/Bundles/sfx/tone.ogg");
    // Other bundles may come in the same result, so sfx is searched for by name. The loop returns
    // once it is checked, and the failure after it reports that it was never there.
    for (auto& b : qvpack::BuildBundles(dir / "game")) {
        if (b.name != "sfx") continue;
        auto* bundle = Engine::AssetBundle::LoadFromMemory(b.bytes);
        ASSERT_NE(bundle, nullptr);
        auto* clip = dynamic_cast<Engine::AudioClip*>(
            bundle->LoadAsset("tone", Engine::TypeOf<Engine::AudioClip>()));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "tone");
        // The channel and sample counts are those of tone.ogg and have to change with that file.
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->samples(), 2205);
        bundle->Unload(true);
        return;
    }
    ADD_FAILURE() << "no bundle sfx";
}

}  // namespace
