// Sharing, delivery, release and collection of loaders, seen through raw-bytes and bundle loads
// of a packed game.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "assets/TextAsset.h"

namespace QVGame::test {
namespace {

using Bytes = std::optional<std::vector<uint8_t>>;

class LoaderCacheTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        std::map<std::string, std::string> files = {
            {"a.txt", "alpha"},
            {"b.txt", "beta"},
            {"ui/hero", Bundle("ui/hero", {{"Text/hi.txt", "hi"}})}};
        // Nine bundles, b0 to b8, are one more than the limit of eight that may start in a frame.
        for (int i = 0; i < 9; ++i)
            files["b" + std::to_string(i)] = Bundle("b" + std::to_string(i), {{"t.txt", "x"}});
        Game(files);
    }
    static std::string Text(const Bytes& b) {
        return b ? std::string(b->begin(), b->end()) : "<none>";
    }
};

TEST_F(LoaderCacheTest, ASyncLoaderDeliversInsideTheCallAndAnAsyncOneInALaterFrame) {
    std::vector<std::string> got;
    auto* sync = ResourceLoader::LoadBinaryAssetSync(
        "a.txt", [&](Bytes b) { got.push_back("sync " + Text(b)); }, nullptr, 0);
    ASSERT_TRUE(sync->isCompleted());
    EXPECT_EQ(got, std::vector<std::string>{"sync alpha"});
    // A later request shares the loader and its mode: a Sync loader answers at once...
    ResourceLoader::LoadBinaryAssetAsync(
        "a.txt", [&](Bytes b) { got.push_back("again " + Text(b)); }, nullptr, 0);
    EXPECT_EQ(got.size(), 2u);
    // Each request adds a reference, also when it joins a finished loader, so each needs its own
    // release.
    EXPECT_EQ(sync->refCount(), 2);

    // ...an Async one in the next frame, also when it has finished already.
    auto* async = ResourceLoader::LoadAssetBundleAsync(
        "ui/hero", [&](Engine::Object* o) { got.push_back(o ? "bundle" : "none"); }, nullptr, false,
        nullptr, 0);
    EXPECT_FALSE(async->isCompleted());
    ASSERT_TRUE(RunUntil([&] { return async->isCompleted(); }));
    EXPECT_EQ(got.back(), "bundle");
    // The call is the Sync one, but the loader was created as Async and keeps that mode: the
    // callback is not run inside the call and comes with the next frame.
    ResourceLoader::LoadAssetBundleSync(
        "ui/hero", [&](Engine::Object*) { got.push_back("late"); }, nullptr, false, "", 0);
    EXPECT_EQ(got.back(), "bundle");
    Frames(1);
    EXPECT_EQ(got.back(), "late");
    EXPECT_EQ(async->costTime() >= 0, true);
}

TEST_F(LoaderCacheTest, AFailingCallbackEndsItsDeliveryAndOneAddedMeanwhileIsKept) {
    std::vector<int> calls;
    // Async, so that the loader is still open while the three callbacks are added.
    auto* l = ResourceLoader::LoadAssetBundleAsync("ui/hero", nullptr, nullptr, false, nullptr, 0);
    l->AddCallback([&](Engine::Object*) { calls.push_back(1); });
    l->AddCallback([&](Engine::Object*) {
        calls.push_back(2);
        // Added while the loader delivers: it has a delivery of its own.
        l->AddCallback([&](Engine::Object* o) { calls.push_back(o ? 4 : -4); });
        // The exception is caught and logged by the delivery, which then skips the callbacks
        // behind it: 3 does not appear in calls.
        throw std::runtime_error("boom");
    });
    l->AddCallback([&](Engine::Object*) { calls.push_back(3); });
    ASSERT_TRUE(RunUntil([&] { return l->isCompleted(); }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(ErrorsContaining("boom\nBaseLoader.DoCallbacks() error, key=ui/hero"), 1);
    Frames(1);
    // The callback added during delivery gets the bundle one frame later, hence 4 and not -4; the
    // earlier exception does not cancel it.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
}

TEST_F(LoaderCacheTest, AReleasedLoaderIsRevivedBeforeThePassAndDisposedByIt) {
    int loads = 0;
    auto* l = ResourceLoader::LoadBinaryAssetSync(
        "a.txt", [&](Bytes) { ++loads; }, nullptr, 0);
    // Keeps the object readable after the pass that disposes it.
    Engine::Ref<BinaryAssetLoader> keep(l);
    // Dropping the last reference just marks the loader. Until a pass runs, a request with the
    // same key takes it back, as the equal pointer below shows.
    ResourceLoader::DestroyLoader(l);
    EXPECT_TRUE(l->isReadyDisposed());
    Bytes second;
    EXPECT_EQ(ResourceLoader::LoadBinaryAssetSync(
                  "a.txt", [&](Bytes b) { second = b; }, nullptr, 0),
              l);
    EXPECT_FALSE(l->isReadyDisposed());
    EXPECT_EQ(Text(second), "alpha");
    // The revived loader answers the new callback and does not run the first one again.
    EXPECT_EQ(loads, 1);

    // With the time scale at 0 no pass runs.
    ResourceLoader::DestroyLoader(l);
    Engine::Time::timeScale(0);
    Pass();
    EXPECT_FALSE(l->isDisposed());
    Engine::Time::timeScale(1);
    Pass();
    EXPECT_TRUE(l->isDisposed());
    EXPECT_EQ(LoaderCache::GetCount<BinaryAssetLoader>(), 0);
    // A disposed loader never starts again.
    l->Execute();
    EXPECT_EQ(l->loadingState(), BaseLoader::EState::Init);
}

TEST_F(LoaderCacheTest, ALoaderReleasedWhileLoadingEndsWithGCAndItsLateDisposalSparesItsSuccessor) {
    Engine::Object* delivered = reinterpret_cast<Engine::Object*>(1);
    Engine::Ref<AssetBundleLoader> first = ResourceLoader::LoadAssetBundleAsync(
        "ui/hero", [&](Engine::Object* o) { delivered = o; }, nullptr, false, nullptr, 0);
    ResourceLoader::DestroyLoader(first.Raw());
    // The collection removes the released loader from the table at once, but its disposal has to
    // wait until its loading ends. The next request therefore creates a second loader under the
    // same key.
    LoaderCache::ForceGcCollect();  // out of the table, still loading
    auto* second =
        ResourceLoader::LoadAssetBundleAsync("ui/hero", nullptr, nullptr, false, nullptr, 0);
    ASSERT_NE(second, first.Raw());
    ASSERT_TRUE(RunUntil([&] { return first->isDisposed() && second->isCompleted(); }));
    EXPECT_EQ(delivered, nullptr);
    // The late disposal of first must check that the entry is its own: removing by key alone would
    // take second out of the table.
    EXPECT_EQ(LoaderCache::__GetLoader(Engine::TypeOf<AssetBundleLoader>(), "ui/hero"), second);
    EXPECT_TRUE(second->isSuccess());
}

TEST_F(LoaderCacheTest, PersistenceForceDisposalAndARevivalDuringThePass) {
    Engine::Ref<BinaryAssetLoader> kept =
        ResourceLoader::LoadBinaryAssetSync("a.txt", nullptr, nullptr, 0);
    // A persistent loader stays through collections even with no references left;
    // ForceDestroyLoader below overrides the mark and puts it among the unused.
    kept->MarkAsPersistent();
    ResourceLoader::DestroyLoader(kept.Raw());
    LoaderCache::ForceGcCollect();
    EXPECT_FALSE(kept->isDisposed());
    EXPECT_EQ(kept->refCount(), 0);
    ResourceLoader::ForceDestroyLoader(kept.Raw());
    EXPECT_TRUE(LoaderCache::IsUnused(kept.Raw()));

    // The pass disposes the bundle loader first (released last); its disposal asks for the
    // raw-bytes loader again, which must survive the pass that gathered it.
    Engine::Ref<AssetBundleLoader> bundle =
        ResourceLoader::LoadAssetBundleSync("ui/hero", nullptr, nullptr, false, "", 0);
    Engine::Ref<BinaryAssetLoader> other =
        ResourceLoader::LoadBinaryAssetSync("b.txt", nullptr, nullptr, 0);
    ResourceLoader::DestroyLoader(other.Raw());
    BinaryAssetLoader* revived = nullptr;
    // Asks for the loader again in the middle of a pass, so the pass has to look at the reference
    // count once more before it disposes a loader it gathered earlier.
    bundle->DisposeEvent = [&] {
        revived = ResourceLoader::LoadBinaryAssetSync("b.txt", nullptr, nullptr, 0);
    };
    ResourceLoader::DestroyLoader(bundle.Raw());
    LoaderCache::ForceGcCollect();
    EXPECT_TRUE(bundle->isDisposed());
    EXPECT_TRUE(kept->isDisposed());
    // The same object, not a replacement loaded anew, and with the single reference of the new
    // request.
    EXPECT_EQ(revived, other.Raw());
    EXPECT_FALSE(other->isDisposed());
    EXPECT_EQ(other->refCount(), 1);
}

TEST_F(LoaderCacheTest, NineBundleRequestsInAFrameStartEightAndALimitOfZeroStartsNone) {
    // The count is static, so starts made before this point would otherwise use up part of this
    // frame's eight.
    AssetBundleLoader::runningLoaderCount = 0;
    std::vector<AssetBundleLoader*> loaders;
    for (int i = 0; i < 9; ++i)
        loaders.push_back(ResourceLoader::LoadAssetBundleSync("b" + std::to_string(i), nullptr,
                                                              nullptr, false, "", 0));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(loaders[size_t(i)]->isSuccess()) << i;
    // The ninth loader is a Sync one and still unfinished after the call: the limit goes before
    // the mode, and the loader gets its turn in a later frame.
    EXPECT_FALSE(loaders[8]->isCompleted());
    Frames(2);
    EXPECT_TRUE(loaders[8]->isSuccess());

    // Zero means that nothing starts, not that there is no limit. The request waits in state Start
    // and goes on by itself once the limit is raised.
    AssetBundleLoader::s_maxLoaderEachFrame = 0;
    auto* waiting = ResourceLoader::LoadAssetBundleSync("ui/hero", nullptr, nullptr, false, "", 0);
    Frames(3);
    EXPECT_EQ(waiting->loadingState(), BaseLoader::EState::Start);
    AssetBundleLoader::s_maxLoaderEachFrame = 8;
    Frames(2);
    EXPECT_TRUE(waiting->isSuccess());
}

TEST_F(LoaderCacheTest, AnEmptyKeyOrAPathThatClimbsOutGivesNoneOrNotFound) {
    // An empty key gives no loader at all, so callers have to check the result before they use it.
    EXPECT_EQ(ResourceLoader::LoadBinaryAssetSync("", nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(ErrorsContaining("Not-support null or empty assetBundlePath and assetPath"), 1);
    // Filled beforehand, so that an empty value afterwards proves the callback was called with
    // none.
    Bytes got = std::vector<uint8_t>{1};
    // With the update directory in place, "../secret.txt" seen from there leads to a file that
    // exists. NotFound then comes from refusing the path and not from a missing file.
    std::filesystem::create_directories(dir / "update");
    dir.Write("secret.txt", "secret");
    auto* l = ResourceLoader::LoadBinaryAssetSync(
        "../secret.txt", [&](Bytes b) { got = b; }, nullptr, 0);
    EXPECT_FALSE(got);
    EXPECT_EQ(l->error(), "NotFound");
    EXPECT_FALSE(ResourceLoader::LoadBinaryAssetData("../secret.txt"));
}

}  // namespace
}  // namespace QVGame::test
