// Requests: a file request is never done inside its call, is done after frames, raises its
// event once, and is finished at once by reading its result; routines wait on one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "assets/AssetBundleCreateRequest.h"
#include "assets/AssetBundleRequest.h"
#include "base/File.h"
#include "engine/assets/BundleFixture.h"
#include "fixtures/Sample.h"
#include "graphics/Texture2D.h"
#include "scene/Routine.h"
#include "scene/Time.h"
#include "support/TempDir.h"

namespace {

using Engine::AssetBundle;
using Engine::AssetBundleCreateRequest;
using Engine::AssetBundleRequest;
using Engine::AsyncOperation;
using Engine::Ref;

// Each test gets its own folder with the sample bundle in the file "b". World frames are run by
// hand, so a test decides exactly when a request may complete.
class BundleRequestThreadTest : public testing::Test {
protected:
    void SetUp() override { qv::WriteFileAtomic(dir / "b", qvtest::SampleBundle()); }
    void TearDown() override {
        // Looked up by name because the bundle comes out of a request and no list of opened ones
        // is kept. A test that has already unloaded it finds null here.
        if (auto* b = AssetBundle::FindOpen("ui/sample")) b->Unload(true);
        Engine::World::Get().Clear();
    }
    // Frames until done, at most a few seconds' worth.
    static int FramesUntilDone(AsyncOperation* op) {
        // Returns the number of frames run: 0 if the request was done already, 5000 if it never
        // finished, so a caller that must know the difference has to check isDone itself.
        int n = 0;
        for (; !op->isDone() && n < 5000; ++n) {
            Engine::World::Get().Frame(1.f / 60);
            // Gives the worker thread real time; without the pause the 5000 frames could be used
            // up before the file is read.
            if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return n;
    }
    qvtest::TempDir dir;
};

TEST_F(BundleRequestThreadTest, AFileRequestEndsInALaterFrameAndRaisesItsEventOnce) {
    Ref<AssetBundleCreateRequest> open(AssetBundle::LoadFromFileAsync(dir / "b"));
    int raised = 0;
    open->completed.Add([&](AsyncOperation* op) {
        EXPECT_EQ(op, open.Raw());
        ++raised;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker has long finished
    EXPECT_FALSE(open->isDone());
    // The bundle is not registered as open either until a frame completes the request, however
    // long ago the reading ended.
    EXPECT_EQ(AssetBundle::FindOpen("ui/sample"), nullptr);
    EXPECT_GE(FramesUntilDone(open.Raw()), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(open->progress(), 1.f);
    AssetBundle* b = open->assetBundle();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(AssetBundle::FindOpen("UI/SAMPLE"), b);

    Ref<AssetBundleRequest> load(b->LoadAssetAsync("logo", Engine::TypeOf<Engine::Texture2D>()));
    EXPECT_FALSE(load->isDone());
    FramesUntilDone(load.Raw());
    // One more frame after the second request, to show that the first request's event is not
    // raised again: raised stays at 1.
    Engine::World::Get().Frame(1.f / 60);
    EXPECT_EQ(raised, 1);
    ASSERT_NE(load->asset(), nullptr);
    EXPECT_EQ(load->asset(), b->LoadAsset("Textures/Logo.png"));  // the same object
    EXPECT_EQ(load->allAssets().size(), 1u);
}

TEST_F(BundleRequestThreadTest, ReadingAnUnfinishedRequestFinishesItAndTheEventStillComesInAFrame) {
    Ref<AssetBundleCreateRequest> open(AssetBundle::LoadFromFileAsync(dir / "b"));
    int raised = 0;
    open->completed.Add([&](AsyncOperation*) { ++raised; });
    // No frame has run yet, so this read itself has to wait for the work and open the bundle. The
    // event is left for the next frame, which is why raised is still 0 below.
    AssetBundle* b = open->assetBundle();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(open->isDone());
    EXPECT_EQ(raised, 0);
    Ref<AssetBundleRequest> all(b->LoadAllAssetsAsync(Engine::TypeOf<Engine::TextAsset>()));
    auto got = all->allAssets();
    EXPECT_EQ(got.size(), 4u);  // the text, the atlas and its two sprites
    EXPECT_EQ(got, b->LoadAllAssets(Engine::TypeOf<Engine::TextAsset>()));
    // The first frame raises the event and the second would show it being raised twice.
    Engine::World::Get().Frame(1.f / 60);
    Engine::World::Get().Frame(1.f / 60);
    EXPECT_EQ(raised, 1);

    // Damage and absence give a done request with none.
    Ref<AssetBundleCreateRequest> missing(AssetBundle::LoadFromFileAsync(dir / "none"));
    Ref<AssetBundleCreateRequest> junk(AssetBundle::LoadFromMemoryAsync({1, 2, 3}));
    FramesUntilDone(missing.Raw());
    FramesUntilDone(junk.Raw());
    EXPECT_EQ(missing->assetBundle(), nullptr);
    EXPECT_EQ(junk->assetBundle(), nullptr);
    // An asset request of a bundle unloaded meanwhile gives none.
    Ref<AssetBundleRequest> orphan(b->LoadAssetAsync("hero"));
    // No frame runs between the request and this unload, so the request is still pending when its
    // bundle goes away.
    b->Unload(true);
    FramesUntilDone(orphan.Raw());
    EXPECT_EQ(orphan->asset(), nullptr);
}

// Logs the frame number before and after the wait. The log belongs to the caller and must outlive
// the routine, which writes to it again after resuming.
Engine::Routine WaitForBundle(AsyncOperation* op, std::vector<int>* log) {
    log->push_back(Engine::Time::frameCount());
    // Holds the request in the routine's own frame for as long as it is suspended.
    Ref<AsyncOperation> keep(op);
    auto wait = Engine::WaitFor(keep);  // a named local: see Routine.h
    co_await wait;
    log->push_back(Engine::Time::frameCount());
}

TEST_F(BundleRequestThreadTest, ARoutineWaitsForARequest) {
    Ref<Engine::Node> node(new Engine::Node("waiter"));
    auto* c = node->AddComponent<QVGame::SampleComponent>();
    Ref<AssetBundleCreateRequest> open(AssetBundle::LoadFromFileAsync(dir / "b"));
    std::vector<int> log;
    auto r = c->StartRoutine(WaitForBundle(open.Raw(), &log));
    // StartRoutine runs the body up to its first wait at once, so one entry is there before any
    // frame.
    ASSERT_EQ(log.size(), 1u);
    FramesUntilDone(open.Raw());
    // The loop above stops at the frame in which the request is done; this one gives the routine a
    // turn to resume if it has not yet had it.
    Engine::World::Get().Frame(1.f / 60);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_GT(log[1], log[0]);
    EXPECT_TRUE(r->isDone());
}

}  // namespace
