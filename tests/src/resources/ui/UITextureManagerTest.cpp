// The UI texture cache on a packed game: sharing, counts, cancelling, eviction of atlas pages,
// the url forms, and 10,000 seeded random requests, unloads, evictions and clears after which
// every live request was answered once and every count is back at 0.
#include <gtest/gtest.h>

#include <map>
#include <random>

// OpenSSL (through the test server) declares a type named like the UI namespace.
#define UI OpenSslUi
#include "../LoaderFixture.h"
#undef UI
#include "../../../engine/assets/BundleFixture.h"
#include "resources/ui/AtlasLoader.h"
#include "resources/ui/ResourceManager.h"
#include "resources/ui/UITextureManager.h"
#include "ui/Sprite.h"

namespace QVGame::test {
namespace {

class UITextureManagerTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        const std::string sprites =
            R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "b", "rect": [4, 0, 4, 4],)"
            R"( "rotated": true}, {"name": "c", "rect": [0, 4, 8, 4]}]})";
        auto atlas = [&](const std::string& name, const std::vector<std::string>& subs) {
            qv::BundleWriter w(name);
            std::vector<qv::BundleWriter::Sub> s;
            for (auto& n : subs) s.push_back({"atlas/" + n, "UI.Sprite"});
            w.Add("atlas.png", "SpriteAtlas", "Engine.Texture2D",
                  UI::Sprite::PackAtlas(sprites, qvtest::Png(8, 8, 40)), s);
            auto b = w.Build();
            return std::string(b.begin(), b.end());
        };
        auto single = [](const std::string& name, const std::string& file) {
            qv::BundleWriter w(name);
            w.Add(file, "Texture2D", "Engine.Texture2D", qvtest::Png(2, 2, 90));
            auto b = w.Build();
            return std::string(b.begin(), b.end());
        };
        const auto png = qvtest::Png(3, 3, 10);
        Game({{"ui/single/icon.ab", single("ui/single/icon.ab", "icon.png")},
              {"ui/single/gem.ab", single("ui/single/gem.ab", "gem.png")},
              {"ui/atlas/common", atlas("ui/atlas/common", {"a", "b", "c"})},
              {"ui/atlas/other", atlas("ui/atlas/other", {"a"})},
              {"agent/raw.png", std::string(png.begin(), png.end())},
              {"dep.bin", DepBin({"ui/single/icon.ab", "ui/single/gem.ab", "ui/atlas/common",
                                  "ui/atlas/other"},
                                 {{}, {}, {}, {}})}});
        loader->Initialize();
        cache = (new Engine::Node("ui"))->AddComponent<UITextureManager>();
    }
    void TearDown() override {
        if (cache) cache->ClearAll();
        LoaderFixture::TearDown();
    }
    UITextureManager* cache = nullptr;
};

struct Answer {
    int ok = 0, failed = 0;
    Engine::Ref<UI::UiTexture> texture;
    std::string error;
};

UITextureManager::OnLoadSuccess Ok(Answer& a) {
    return [&a](std::string, UI::UiTexture* t) {
        ++a.ok;
        a.texture = t;
    };
}
UITextureManager::OnLoadFailed Fail(Answer& a) {
    return [&a](std::string, std::string e) {
        ++a.failed;
        a.error = e;
    };
}

TEST_F(UITextureManagerTest, SharesOneLoadAndCountsEveryReference) {
    const std::string url = "ui/single/icon.ab|icon.png";
    Answer a, b, c;
    cache->LoadTexture(url, Ok(a), Fail(a), true, nullptr);
    cache->LoadTexture(url, Ok(b), Fail(b), true, nullptr);
    EXPECT_EQ(a.ok + b.ok, 0);
    ASSERT_TRUE(RunUntil([&] { return a.ok == 1; }));
    EXPECT_EQ(b.ok, 1);
    ASSERT_EQ(a.texture.Raw(), b.texture.Raw());
    EXPECT_EQ(a.texture->refCount(), 2);
    // Loaded: answered inside the call; a request without a reference leaves the count.
    cache->LoadTexture(url, Ok(c), Fail(c), true, nullptr);
    EXPECT_EQ(c.ok, 1);
    EXPECT_EQ(a.texture->refCount(), 3);
    cache->LoadUrl(url, Ok(c), Fail(c), true, nullptr);
    EXPECT_EQ(c.ok, 2);
    EXPECT_EQ(a.texture->refCount(), 3);
    for (int i = 0; i < 3; ++i) cache->UnloadTexture(url, "x");
    EXPECT_EQ(a.texture->refCount(), 0);
    EXPECT_EQ(cache->GetTexturePool(), std::vector<std::string>{url + "=0"});
    cache->StartTexturePoolCheck(0.1f, 0);
    Frames(2);
    EXPECT_EQ(cache->itemCount(), 0);
    EXPECT_TRUE(a.texture->disposed());
}

TEST_F(UITextureManagerTest, SpritesShareTheirPageUntilTheLastGoes) {
    Answer a, b, d;
    cache->LoadTexture("ui/atlas/common|a", Ok(a), Fail(a), false, nullptr);
    cache->LoadTexture("ui/atlas/common|b", Ok(b), Fail(b), false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return a.ok + b.ok == 2; })) << a.error << b.error;
    EXPECT_EQ(a.texture->root(), b.texture->root());
    EXPECT_TRUE(b.texture->rotated());
    EXPECT_EQ(b.texture->width(), 4);
    EXPECT_EQ(cache->atlasCount(), 1);
    Engine::Ref<UI::UiTexture> page(a.texture->root());
    cache->UnloadTexture("ui/atlas/common|a", "");
    cache->StartTexturePoolCheck(0.1f, 0);
    Frames(2);
    EXPECT_EQ(cache->atlasCount(), 1);
    EXPECT_FALSE(page->disposed());
    cache->UnloadTexture("ui/atlas/common|b", "");
    ASSERT_TRUE(RunUntil([&] { return cache->itemCount() == 0; }));
    EXPECT_EQ(cache->atlasCount(), 0);
    EXPECT_TRUE(page->disposed());
    // A url that names no asset, a url without "|", and a raw file that climbs out.
    cache->LoadTexture("ui/atlas/common|zz", Ok(d), Fail(d), false, nullptr);
    cache->LoadTexture("nobar", Ok(d), Fail(d), false, nullptr);
    cache->LoadTexture("agent/../../secret.png", Ok(d), Fail(d), false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return d.failed == 3; }));
    EXPECT_EQ(d.ok, 0);
    EXPECT_TRUE(cache->HasLoaded("nobar"));
}

TEST_F(UITextureManagerTest, CancelledItemsAreSkippedAndAskedForAgainLoad) {
    cache->SetMaxRoutineCount(0);
    EXPECT_EQ(cache->maxRoutineCount(), 1);
    cache->SetMaxRoutineCount(40);
    EXPECT_EQ(cache->maxRoutineCount(), 16);
    cache->SetMaxRoutineCount(1);
    Answer busy, queued, again;
    cache->LoadTexture("ui/single/icon.ab|icon.png", Ok(busy), Fail(busy), true, nullptr);
    // The one slot is busy: the synchronous request waits in the queue.
    cache->LoadTexture("ui/single/gem.ab|gem.png", Ok(queued), Fail(queued), false, nullptr);
    EXPECT_EQ(queued.ok, 0);
    cache->UnloadTexture("ui/single/gem.ab|gem.png", "");
    cache->LoadTexture("ui/single/gem.ab|gem.png", Ok(again), Fail(again), false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return busy.ok == 1 && again.ok == 1; })) << busy.error;
    EXPECT_EQ(queued.ok, 0);  // withdrawn
    EXPECT_EQ(again.texture->refCount(), 1);
    EXPECT_EQ(busy.texture->width(), 2);
}

TEST_F(UITextureManagerTest, LoaderGoingBackToAUrlStillLoadingLeaksNoReference) {
    ResourceManager::instance()->Initialize();
    Engine::Ref<UI::Loader> l(UI::Loader::Create());
    ASSERT_NE(dynamic_cast<AtlasLoader*>(l.Raw()), nullptr);
    l->url("abs://single/gem.png");
    EXPECT_EQ(l->url(), "ui/single/single/gem.ab|single/gem.png");
    cache->SetSinglePrefix("");
    l->url("ui/single/icon.ab|icon.png");
    l->url("ui/single/gem.ab|gem.png");
    l->url("ui/single/icon.ab|icon.png");
    ASSERT_TRUE(RunUntil([&] { return l->texture() != nullptr; }));
    Frames(3);
    EXPECT_EQ(l->texture()->refCount(), 1);
    l->Dispose();
    for (auto& entry : cache->GetTexturePool()) EXPECT_EQ(entry.back(), '0') << entry;
}

TEST_F(UITextureManagerTest, TenThousandRandomStepsAnswerEveryLiveRequestOnceAndEndAtZero) {
    const std::vector<std::string> urls = {"ui/single/icon.ab|icon.png",
                                           "ui/single/gem.ab|gem.png",
                                           "ui/atlas/common|a",
                                           "ui/atlas/common|b",
                                           "ui/atlas/common|c",
                                           "ui/atlas/other|a",
                                           "agent/raw.png",
                                           "ui/single/none.ab|none.png",
                                           "nobar"};
    std::mt19937 rng(1229);
    struct Request {
        std::string url;
        int answers = 0;
        bool excused = false;
    };
    std::vector<Request> requests;
    std::map<std::string, int> held;
    auto pending = [&](const std::string& url) {
        for (auto& r : requests)
            if (r.url == url && r.answers == 0) r.excused = true;
    };
    for (int step = 0; step < 10000; ++step) {
        const unsigned roll = rng() % 100;
        const std::string& url = urls[rng() % urls.size()];
        if (roll < 45) {
            const size_t id = requests.size();
            requests.push_back({url});
            const bool ref = roll < 38;
            auto ok = [&requests, id](std::string, UI::UiTexture*) { ++requests[id].answers; };
            auto bad = [&requests, id](std::string, std::string) { ++requests[id].answers; };
            if (ref) {
                ++held[url];
                cache->LoadTexture(url, ok, bad, rng() % 2, nullptr);
            } else {
                cache->LoadUrl(url, ok, bad, rng() % 2, nullptr);
            }
        } else if (roll < 75) {
            if (held[url] > 0) {
                --held[url];
                pending(url);  // an unload may withdraw what still waits
                cache->UnloadTexture(url, "");
            }
        } else if (roll < 93) {
            Frames(1 + int(rng() % 3));
        } else if (roll < 97) {
            cache->StartTexturePoolCheck(0.1f, float(rng() % 2) * 0.05f);
        } else if (roll < 99) {
            cache->SetMaxRoutineCount(1 + int(rng() % 4));
        } else {
            cache->ClearAll();
            held.clear();
            for (auto& r : requests)
                if (r.answers == 0) r.excused = true;
        }
        for (auto& r : requests) ASSERT_LE(r.answers, 1) << r.url << " at step " << step;
    }
    for (auto& [url, n] : held)
        for (; n > 0; --n) cache->UnloadTexture(url, "");
    ASSERT_TRUE(RunUntil([&] {
        for (auto& r : requests)
            if (r.answers == 0 && !r.excused) return false;
        return cache->queuedCount() == 0;
    }));
    for (auto& r : requests) {
        ASSERT_LE(r.answers, 1) << r.url;
        if (!r.excused) {
            ASSERT_EQ(r.answers, 1) << r.url;
        }
    }
    for (auto& entry : cache->GetTexturePool())
        EXPECT_EQ(entry.substr(entry.find('=')), "=0") << entry;
    cache->StartTexturePoolCheck(0.1f, 0);
    ASSERT_TRUE(RunUntil([&] { return cache->itemCount() == 0; }));
    EXPECT_EQ(cache->atlasCount(), 0);
    cache->ClearAll();
    EXPECT_EQ(cache->spareCount(), 0);
    LoaderCache::ForceGcCollect();
    Frames(2);
    EXPECT_EQ(LoaderCache::GetCount<AssetLoader>(), 0);
}

}  // namespace
}  // namespace QVGame::test
