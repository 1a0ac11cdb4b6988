// The scan and the unzips: workers on the pool, results applied by routines, once per frame.
#include <filesystem>

#include "base/ThreadPool.h"
#include "src/update/BookFixture.h"
#include "update/ZipUtil.h"

namespace QVGame::test {
namespace {

using ResourceFileBookThreadTest = BookFixture;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Get().Frame(1.f / 60);
}

template <class F>
bool FramesUntil(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST_F(ResourceFileBookThreadTest, TheAsyncScanKeepsLocalMarksAndCallsTheNewestCallbackOnce) {
    Pack({{"ui/a.txt", "alpha"}});
    book()->Initialize();
    const std::string md5Path = book()->GetFileMd5Path("ui/a.txt");
    Download(md5Path);
    dir.Write("update/loose/z.txt", "z");
    int first = 0, second = 0;
    book()->ScanUpdateResListAsync([&] { ++first; });
    // The routine checks at once: a worker that was quicker than the call ends it there.
    // Otherwise the second call replaces the callback before any frame runs.
    const int endedInCall = first;
    book()->ScanUpdateResListAsync([&] { ++second; });
    ASSERT_TRUE(FramesUntil([&] { return second > 0; }));
    Frames(3);
    EXPECT_EQ(first, endedInCall);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(book()->Mark(md5Path), EExistLocation::LocalAndUpdate);
    EXPECT_EQ(book()->Mark("loose/z.txt"), EExistLocation::Update);
}

TEST_F(ResourceFileBookThreadTest, BothUnzipsReportProgressThenTheirResult) {
    Pack({});
    dir.Write("src/a.txt", std::string(5000, 'a'));
    dir.Write("src/b/c.txt", "c");
    ASSERT_TRUE(ZipUtil::ZipFolder(dir / "src", dir / "pack.zip", 6));
    for (bool native : {false, true}) {
        const std::string outDir = dir / (native ? "out2" : "out1");
        std::vector<std::pair<int64_t, int64_t>> progress;
        std::optional<std::string> result;
        auto onUpdate = [&](int64_t current, int64_t total) {
            progress.push_back({current, total});
        };
        auto onResult = [&](std::string error) { result = error; };
        if (native)
            book()->UnzipFileAsync2(dir / "pack.zip", outDir, onUpdate, onResult);
        else
            book()->UnzipFileAsync(dir / "pack.zip", outDir, onUpdate, onResult);
        EXPECT_FALSE(progress.empty());  // the first report comes in the call
        ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, native ? "0" : "");
        if (native)  // entries done of entries
            EXPECT_EQ(progress.back().first, progress.back().second);
        else  // compressed bytes done of the archive's length
            EXPECT_EQ(progress.back().second,
                      int64_t(std::filesystem::file_size(dir / "pack.zip")));
        EXPECT_TRUE(std::filesystem::exists(outDir + "/b/c.txt"));
    }
    std::optional<std::string> missing;
    book()->UnzipFileAsync(dir / "none.zip", dir / "o", nullptr,
                           [&](std::string error) { missing = error; });
    ASSERT_TRUE(FramesUntil([&] { return missing.has_value(); }));
    EXPECT_NE(missing->find("No file exists at"), std::string::npos);
}

TEST(ThreadPoolThreadTest, RunsEveryItemOnAtMostItsThreads) {
    std::atomic<int> ran{0};
    {
        qv::ThreadPool pool(3);
        for (int i = 0; i < 50; ++i) pool.Submit([&] { ran.fetch_add(1); });
        pool.Drain();
        EXPECT_EQ(ran.load(), 50);
        EXPECT_LE(pool.threadCount(), 3u);
    }
    EXPECT_EQ(ran.load(), 50);
}

}  // namespace
}  // namespace QVGame::test
