// Bundles with their dependencies, downloads of server-only bundles, assets and instances.
#include <gtest/gtest.h>

#include "../../engine/assets/BundleFixture.h"
#include "LoaderFixture.h"
#include "assets/TextAsset.h"
#include "fixtures/SampleSettings.h"
#include "resources/loaders/AutoDestroyLoader.h"
#include "scene/Transform.h"

namespace QVGame::test {
namespace {

// The tests check sharing and order of disposal by pointer and by reference count, so each one
// starts from the bundles packed in SetUp and an empty cache.
class BundleLoaderTest : public LoaderFixture {
protected:
    // ui/hero needs shared, which needs fx; far/* stay on the server.
    void SetUp() override {
        // Runs first because it creates the loader, the timer and the download manager that the
        // packed game below is used with.
        LoaderFixture::SetUp();
        // In dep.bin the second list gives, for each name by position, the indexes of the bundles
        // it needs. ui/hero is 0 and has {1}, so it needs shared; shared has {2}, which is fx;
        // far/boss is 3 and has {4, 5}, which are far/skin and "gone". The last two names have no
        // record of their own.
        Game({{"ui/hero", PrefabBundle("ui/hero", "Hero")},
              {"shared", Bundle("shared", {{"Text/a.txt", "A"}, {"Text/b.txt", "B"}})},
              {"fx", Bundle("fx", {{"Text/fx.txt", "F"}})},
              {"far/boss", PrefabBundle("far/boss", "Boss")},
              {"far/skin", Bundle("far/skin", {{"Text/skin.txt", "S"}})},
              {"dep.bin", DepBin({"ui/hero", "shared", "fx", "far/boss", "far/skin", "gone"},
                                 {{1}, {2}, {}, {4, 5}})}},
             R"({"remote": ["far/*"]})");
        ResourceLoader::ForceCollectAssets();
    }
    static std::string TextOf(Engine::Object* o) {
        auto* t = dynamic_cast<Engine::TextAsset*>(o);
        return t ? t->text() : "<none>";
    }
};

TEST_F(BundleLoaderTest, ASyncRequestLoadsItsDependenciesInsideAndThePassesDisposeTheChain) {
    Engine::Ref<AssetBundleLoader> hero =
        ResourceLoader::LoadAssetBundleSync("ui/hero", nullptr, nullptr, false, "", 0);
    ASSERT_TRUE(hero->isSuccess());
    ASSERT_EQ(hero->depLoaders().size(), 1u);
    // Taken as Refs before the release, so that the loaders can still be asked for their state
    // once the cache has let go of them.
    Engine::Ref<AssetBundleLoader> shared = hero->depLoaders()[0];
    Engine::Ref<AssetBundleLoader> fx = shared->depLoaders()[0];
    EXPECT_TRUE(shared->isSuccess() && fx->isSuccess());
    EXPECT_FALSE(hero->hasDependenceFail());
    // The Ref keeps the handle usable, not the asset alive: after the bundle is disposed IsValid
    // must turn false although this Ref still exists.
    Engine::Ref<Engine::Object> asset = hero->LoadAsset("Hero");
    ASSERT_TRUE(asset);

    // A single release takes down the whole chain, one link for each pass: disposing hero releases
    // shared, which the next pass collects, and disposing shared releases fx for the third pass.
    ResourceLoader::DestroyLoader(hero.Raw());
    Pass();
    EXPECT_TRUE(hero->isDisposed());
    EXPECT_FALSE(Engine::Object::IsValid(asset.Raw()));  // destroyed with its bundle
    EXPECT_FALSE(shared->isDisposed());
    Pass();
    EXPECT_TRUE(shared->isDisposed());
    EXPECT_FALSE(fx->isDisposed());
    Pass();
    EXPECT_TRUE(fx->isDisposed());
    EXPECT_EQ(LoaderCache::GetCount<AssetBundleLoader>(), 0);
}

TEST_F(BundleLoaderTest, IgnoringDependenciesAndAMissingDependencyAndAnUnlistedBundle) {
    // The fourth argument is the one that leaves dependencies out. The bundle still succeeds, with
    // an empty depLoaders list, although the table gives it one.
    auto* alone = ResourceLoader::LoadAssetBundleSync("ui/hero", nullptr, nullptr, true, "", 0);
    EXPECT_TRUE(alone->isSuccess());
    EXPECT_TRUE(alone->depLoaders().empty());

    auto* boss =
        ResourceLoader::LoadAssetBundleAsync("far/boss", nullptr, nullptr, false, nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return boss->isCompleted(); }));
    EXPECT_TRUE(boss->isSuccess());
    // A failed dependency is reported by this flag alone; the bundle that needed it still opens
    // and counts as a success.
    EXPECT_TRUE(boss->hasDependenceFail());  // "gone" is listed nowhere

    // A Sync request for an unknown bundle has its error before the call returns. The Async one
    // below must still be open right after the call and fails in a later frame, so callers can
    // attach to it first.
    auto* none = ResourceLoader::LoadAssetBundleSync("nowhere", nullptr, nullptr, false, "", 0);
    EXPECT_EQ(none->error(), "NotFound");
    auto* later =
        ResourceLoader::LoadAssetBundleAsync("nowhere2", nullptr, nullptr, false, nullptr, 0);
    EXPECT_FALSE(later->isCompleted());
    Frames(2);
    EXPECT_EQ(later->error(), "NotFound");
}

TEST_F(BundleLoaderTest, AServerOnlyBundleDownloadsOnceAndIsReadFromTheUpdateDirectoryAfterwards) {
    std::vector<std::string> told;
    Engine::Object* got = nullptr;
    // Only the asset is requested; the bundle download behind it is started by the asset's loader,
    // and the url callback is passed along to it.
    auto* skin = ResourceLoader::LoadAssetAsync(
        "far/skin", "Text/skin.txt", [&](Engine::Object* o) { got = o; },
        [&](std::string url) { told.push_back(url); }, nullptr, Engine::TypeOf<Engine::TextAsset>(),
        false);
    ASSERT_TRUE(RunUntil([&] { return skin->isCompleted(); }));
    EXPECT_EQ(TextOf(got), "S");
    ASSERT_EQ(told.size(), 1u);
    // The server knows the file by its md5 path and not by its bundle name, so that path is what
    // the callback is told.
    EXPECT_EQ(told[0], book()->GetFileMd5Path("far/skin"));
    EXPECT_EQ(Where("far/skin"), "Update");
    // Stored rather than compared with a fixed number: what matters below is that the count does
    // not grow.
    const int requests = server.requests();

    ResourceLoader::DestroyLoader(skin);
    // More than one pass is needed, because the bundle's loader is released only when the asset's
    // loader is disposed. With both gone the next request has to read the file again.
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(LoaderCache::GetCount<AssetBundleLoader>(), 0);
    // A Sync load can work now because the file is on disk. The bare name "skin" is enough to find
    // Text/skin.txt.
    auto* again = ResourceLoader::LoadAssetSync("far/skin", "skin", nullptr, nullptr, nullptr,
                                                Engine::TypeOf<Engine::TextAsset>(), false);
    EXPECT_TRUE(again->isSuccess());
    EXPECT_EQ(server.requests(), requests);
}

TEST_F(BundleLoaderTest, ADamagedDownloadEndsWithTheDownloadsErrorAndANullResult) {
    // The fault is registered under the md5 path, as that is the path the download asks for.
    server.SetFault(book()->GetFileMd5Path("far/skin"), qvtest::Fault::CorruptByte);
    // A pointer that is not null and is never dereferenced. If the callback were not called, got
    // would keep this value and the check for nullptr would fail.
    Engine::Object* got = reinterpret_cast<Engine::Object*>(1);
    auto* skin = ResourceLoader::LoadAssetBundleAsync(
        "far/skin", [&](Engine::Object* o) { got = o; }, nullptr, true, nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return skin->isCompleted(); }));
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(skin->error(), "md5_not_match");
}

TEST_F(BundleLoaderTest, AssetsAreSharedByKeyCachedInTheirBundleAndPickedFromLoadAll) {
    const auto* text = Engine::TypeOf<Engine::TextAsset>();
    auto* a = ResourceLoader::LoadAssetSync("shared", "Text/a.txt", nullptr, nullptr, nullptr, text,
                                            false);
    EXPECT_EQ(TextOf(a->asset()), "A");
    // The type is no part of the key: the second request gets the first one's asset.
    auto* same = ResourceLoader::LoadAssetSync("shared", "Text/a.txt", nullptr, nullptr, nullptr,
                                               nullptr, false);
    // Sharing goes by bundle and asset path, so passing nullptr as the type still returns the same
    // loader, which now has two holders.
    EXPECT_EQ(same, a);
    EXPECT_EQ(a->assetBundleLoader()->GetAsset("Text/a.txt"), a->asset());

    // Cached: an Async request completes one frame later.
    auto* again = ResourceLoader::LoadAssetAsync("shared", "Text/b.txt", nullptr, nullptr, nullptr,
                                                 text, false);
    ASSERT_TRUE(RunUntil([&] { return again->isCompleted(); }));
    EXPECT_EQ(TextOf(again->asset()), "B");

    // Load-all by a bare name caches every asset under its own name.
    auto* all =
        ResourceLoader::LoadAssetSync("fx", "fxname", nullptr, nullptr, nullptr, text, true);
    EXPECT_EQ(TextOf(all->asset()), "F");  // no asset of that name, but only one of the type
    // The cache entry is looked up by the asset's own name, since the requested "fxname" names
    // nothing in the bundle.
    EXPECT_NE(all->assetBundleLoader()->GetAsset(all->asset()->name()), nullptr);

    // Here the bundle opens and just lacks the asset: the loader completes without success and the
    // log names the asset. If the bundle itself cannot be loaded, as with "nowhere" below, the
    // asset's loader carries LoadAbFail instead.
    auto* missing =
        ResourceLoader::LoadAssetSync("shared", "nothing", nullptr, nullptr, nullptr, text, false);
    EXPECT_TRUE(missing->isCompleted());
    EXPECT_FALSE(missing->isSuccess());
    EXPECT_EQ(ErrorsContaining("Asset is NULL (From AssetBundle): nothing"), 1);
    auto* noBundle =
        ResourceLoader::LoadAssetSync("nowhere", "x", nullptr, nullptr, nullptr, text, false);
    EXPECT_EQ(noBundle->error(), "LoadAbFail");

    // Unloading by hand clears both places that hold the asset, the loader and the bundle's cache.
    // It does not wait for the other holder, so same has lost its asset too.
    a->UnloadManually();
    EXPECT_EQ(a->asset(), nullptr);
    EXPECT_EQ(a->assetBundleLoader()->GetAsset("Text/a.txt"), nullptr);
}

TEST_F(BundleLoaderTest, ACustomSyncFunctionFinishesInTheNextFrameAndItsUnloadRunsAtDisposal) {
    // No bundle called "any" is in the packed game; the object comes from loadFunc, which is given
    // the asset path and not the bundle name.
    Engine::Ref<CustomLoaderCollection> custom(new CustomLoaderCollection);
    Engine::Ref<Engine::TextAsset> made(new Engine::TextAsset("made"));
    int unloaded = 0;
    custom->loadFunc = [&](std::string path) -> Engine::Object* {
        return path == "thing" ? made.Raw() : nullptr;
    };
    // The comparison adds 1 for the object loadFunc returned and 0 for another, so a total of 1
    // means one unload with the right object.
    custom->unloadFunc = [&](Engine::Object* o) { unloaded += o == made.Raw(); };
    auto* l = ResourceLoader::LoadAssetSync("any", "thing", nullptr, nullptr, custom.Raw(), nullptr,
                                            false);
    // Unlike a Sync load from a bundle, this one is not finished when the call returns, so a
    // caller must not read asset() straight away.
    EXPECT_FALSE(l->isCompleted());
    Frames(1);
    EXPECT_EQ(l->asset(), made.Raw());
    // Released and collected inside the test, because both functions refer to local variables that
    // are gone by the time TearDown clears the cache.
    ResourceLoader::DestroyLoader(l);
    Pass();
    EXPECT_EQ(unloaded, 1);
}

TEST_F(BundleLoaderTest, AnInstanceGoesUnderItsParentAndDiesWithItsLoader) {
    Engine::Ref<Engine::Node> parent(new Engine::Node("parent"));
    Engine::Object* got = nullptr;
    Engine::Ref<InstanceAssetLoader> inst = ResourceLoader::LoadInstanceAssetSync(
        "ui/hero", "Hero", [&](Engine::Object* o) { got = o; }, nullptr, nullptr,
        parent->transform(), false);
    auto* node = dynamic_cast<Engine::Node*>(got);
    // Stops the test here if the cast failed, as the following lines use the node.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "Hero");
    EXPECT_EQ(node->transform()->parent(), parent->transform());
    // The same request gives a new loader, since each instance needs an owner of its own. Both
    // stand on one shared AssetLoader, so the template is loaded once.
    auto* second = ResourceLoader::LoadInstanceAssetSync("ui/hero", "Hero", nullptr, nullptr,
                                                         nullptr, nullptr, false);
    EXPECT_NE(second, inst.Raw());
    EXPECT_EQ(second->assetLoader(), inst->assetLoader());
    // Instance loaders are not kept in the cache table, which is why a second request cannot find
    // the first.
    EXPECT_EQ(LoaderCache::GetCount<InstanceAssetLoader>(), 0);

    // Ties the loader's release to the node: after this, destroying the node is enough and nobody
    // calls DestroyLoader for inst.
    AutoDestroyLoader::Setup(node, inst.Raw());
    Engine::Object::Destroy(node);
    // A frame for the destruction of the node comes first; the pass then finds the loader
    // released.
    Frames(1);
    Pass();
    EXPECT_TRUE(inst->isDisposed());
    EXPECT_FALSE(inst->assetLoader());
    // Disposing inst gave back one reference to the shared AssetLoader. The reference held by
    // second keeps the asset valid.
    auto* asset = second->assetLoader()->asset();
    EXPECT_TRUE(Engine::Object::IsValid(asset));  // still cached with its bundle
    ResourceLoader::DestroyLoader(second);
    // Five passes for a chain of five links: the instance, its asset, then the bundles ui/hero,
    // shared and fx. With fewer passes the counts below could still include the end of the chain.
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(LoaderCache::GetCount<AssetLoader>() + LoaderCache::GetCount<AssetBundleLoader>(), 0);
    EXPECT_EQ(LoaderCache::UnusedCount(), 0);
}

TEST_F(BundleLoaderTest, AReleaseDuringTheAsyncOpenUnloadsTheBundleAndEndsWithGC) {
    Engine::Object* got = reinterpret_cast<Engine::Object*>(1);
    Engine::Ref<AssetBundleLoader> l = ResourceLoader::LoadAssetBundleAsync(
        "fx", [&](Engine::Object* o) { got = o; }, nullptr, true, nullptr, 0);
    // Released before a frame has run, while the bundle is still opening. The loader is not
    // dropped on the spot; it ends its work first and is then disposed, and its callback gets null
    // instead of the bundle.
    ResourceLoader::DestroyLoader(l.Raw());
    ASSERT_TRUE(RunUntil([&] { return l->isDisposed(); }));
    EXPECT_EQ(got, nullptr);
    // The bundle was unloaded: it opens again.
    EXPECT_NE(ResourceLoader::LoadAssetBundle("fx"), nullptr);
}

}  // namespace
}  // namespace QVGame::test

namespace QVGame::test {
namespace {

// Starts from the plain fixture because its bundles are built by the packer from source files, not
// handed over ready made.
class PackedBundleTest : public LoaderFixture {};

TEST_F(PackedBundleTest, ADataAssetFindsTheImageOfItsDependencyThroughThePackersTable) {
    // The folder below Bundles becomes the bundle's name: logo.png ends up in "ui/icons" and
    // Main.json in "menu".
    dir.Write("game/Bundles/ui/icons/logo.png", [] {
        auto png = qvtest::Png(2, 2, 255);
        return std::string(png.begin(), png.end());
    }());
    dir.Write("game/Bundles/menu/Main.json",
              R"({"class": "SampleSettings", "fields": {"title": "Main",
                  "icon": {"asset": "logo", "bundle": "ui/icons"}}})");
    // The file map is empty because the sources already lie in the game directory; they have to be
    // written before this call packs them.
    Game({}, R"({"scramble": true, "package": "com.test.game"})");
    loader->Initialize();
    // Nobody lists this dependency by hand. It follows from the icon field of Main.json, which
    // names the bundle "ui/icons".
    EXPECT_EQ(AssetBundleLoader::GetAllDependencies("menu"), std::vector<std::string>{"ui/icons"});
    auto* main = ResourceLoader::LoadAssetSync("menu", "Main.json", nullptr, nullptr, nullptr,
                                               Engine::TypeOf<SampleSettings>(), false);
    auto* settings = dynamic_cast<SampleSettings*>(main->asset());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->title, "Main");
    ASSERT_TRUE(settings->icon);
    // The written image is 2 by 2, so a width of 2 shows that the icon was really resolved from
    // the other bundle.
    EXPECT_EQ(settings->icon->width(), 2);
}

}  // namespace
}  // namespace QVGame::test

namespace QVGame::test {
namespace {

class SharedDownloadTest : public BundleLoaderTest {};

TEST_F(SharedDownloadTest, AnAsyncBinaryLoadReadsTheFileItDownloadedAndLaterTheStoredCopy) {
    // The same request runs twice: the first round has to fetch the file from the server, the
    // second finds it in the update directory.
    for (const char* round : {"downloaded", "stored"}) {
        // Declared inside the loop so that the second round cannot pass with the bytes of the
        // first.
        std::optional<std::vector<uint8_t>> got;
        auto* bytes = ResourceLoader::LoadBinaryAssetAsync(
            "far/skin", [&](std::optional<std::vector<uint8_t>> b) { got = std::move(b); }, nullptr,
            0);
        ASSERT_TRUE(RunUntil([&] { return bytes->isCompleted(); })) << round;
        ASSERT_TRUE(got) << round << ": " << bytes->error().value_or("");
        // The bytes are handed over as they are stored, so they begin with the bundle format's own
        // four letters.
        EXPECT_EQ(std::string(got->begin(), got->begin() + 4), "QVAB") << round;
        EXPECT_EQ(Where("far/skin"), "Update");
        // Released and collected at the end of the round, so that the next one needs a new loader
        // and is not answered by this finished one.
        ResourceLoader::DestroyLoader(bytes);
        ResourceLoader::ForceCollectAssets();
    }
}

TEST_F(SharedDownloadTest, ALoaderGoingAwayLeavesADownloadAnotherLoaderWaitsOn) {
    server.pieceSize = 16;
    server.pieceDelayMs = 5;  // keeps the download running for a few frames
    auto* bytes = ResourceLoader::LoadBinaryAssetAsync("far/skin", nullptr, nullptr, 0);
    auto* bundle =
        ResourceLoader::LoadAssetBundleAsync("far/skin", nullptr, nullptr, true, nullptr, 0);
    // Waits until the transfer is under way; releasing the first loader earlier would not test a
    // download in progress.
    ASSERT_TRUE(
        RunUntil([&] { return bundle->loadingState() == BaseLoader::EState::Downloading; }));
    // The two loaders are of different types and have separate cache entries, yet they wait on one
    // task for the one file.
    ASSERT_EQ(bytes->downloadTask(), bundle->downloadTask());
    Engine::Ref<BinaryAssetLoader> gone(bytes);
    ResourceLoader::DestroyLoader(bytes);
    ResourceLoader::ForceCollectAssets();
    ASSERT_TRUE(RunUntil([&] { return bundle->isCompleted(); }));
    // Had the disposal of the first loader cancelled the shared task, this load would have ended
    // with an error.
    EXPECT_TRUE(bundle->isSuccess()) << bundle->error().value_or("");
    EXPECT_TRUE(gone->isDisposed());
}

TEST_F(SharedDownloadTest, OneShotLoadsReleaseTheirLoaderEvenWhenTheCallbackRaises) {
    int calls = 0;
    ResourceLoader::LoadAssetBundleSyncEX(
        "fx",
        [&](Engine::Object* o) {
            // Counted before the throw, and only for a delivered bundle, so 1 means that the
            // callback ran once with a result.
            calls += o != nullptr;
            throw std::runtime_error("callback fails");
        },
        nullptr, true);
    EXPECT_EQ(calls, 1);
    // The caller gets no loader back and could not release it, so the call must give up its
    // reference itself, even on the path where the callback throws. The exception does not reach
    // the caller.
    EXPECT_EQ(LoaderCache::GetRefCount<AssetBundleLoader>("fx"), 0);
    ResourceLoader::LoadAssetBundleSyncEX("fx", nullptr, nullptr, true);  // no callback: no load
    EXPECT_EQ(LoaderCache::GetRefCount<AssetBundleLoader>("fx"), 0);
    // A zip that is damaged gives none.
    EXPECT_FALSE(ResourceLoader::LoadAssetDataFromZip("fx", "Text/fx.txt"));
}

}  // namespace
}  // namespace QVGame::test

namespace QVGame::test {
namespace {

class DamagedInputTest : public LoaderFixture {};

TEST_F(DamagedInputTest, ADamagedBundleOrTableGivesNoneAndTheStatedErrors) {
    std::string broken = Bundle("broken", {{"t.txt", "text"}});
    // XOR with a value other than zero is sure to change the byte, whatever the bundle holds
    // there. Cutting three bytes damages the end as well.
    broken[broken.size() / 2] = char(broken[broken.size() / 2] ^ 0x5a);
    broken.resize(broken.size() - 3);
    std::string table = DepBin({"ok", "broken"}, {{1}});
    // Damages the table in its encrypted form, so the failure already shows while it is decrypted
    // and unzipped, before its records are parsed.
    table[table.size() / 2] = char(table[table.size() / 2] ^ 0xff);
    Game({{"broken", broken}, {"ok", Bundle("ok", {{"t.txt", "fine"}})}, {"dep.bin", table}});
    loader->Initialize();
    // The intact table would give "broken" here, since ok has the list {1}. An unreadable table
    // counts as one without dependencies.
    EXPECT_TRUE(AssetBundleLoader::GetAllDependencies("ok").empty());

    auto* asset = ResourceLoader::LoadAssetSync("broken", "t.txt", nullptr, nullptr, nullptr,
                                                Engine::TypeOf<Engine::TextAsset>(), false);
    // The asset's loader reports its own error, while its bundle loader stays reachable and has no
    // result object.
    EXPECT_EQ(asset->error(), "LoadAbFail");
    EXPECT_EQ(asset->assetBundleLoader()->resultObject(), nullptr);
    EXPECT_EQ(ErrorsContaining("Loading assetBundle from "), 1);
    auto* ok = ResourceLoader::LoadAssetBundleSync("ok", nullptr, nullptr, false, "", 0);
    EXPECT_TRUE(ok->isSuccess());
    // The table is not read again until it is cleared.
    EXPECT_EQ(ErrorsContaining("qvlib_decryptZippedBuffer failed"), 1);
    loader->Initialize();
    // ErrorsContaining searches everything logged since the test began, so 1 again means that the
    // second Initialize added no such message.
    EXPECT_EQ(ErrorsContaining("qvlib_decryptZippedBuffer failed"), 1);
}

}  // namespace
}  // namespace QVGame::test
