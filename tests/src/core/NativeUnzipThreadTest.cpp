// The native unzip on its worker while the main thread polls, as the update steps do.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/File.h"
#include "base/Log.h"
#include "base/ZipWriter.h"
#include "core/LuaNative.h"
#include "core/NativeUnzip.h"
#include "support/TempDir.h"

namespace {

using QVGame::NativeUnzip;

// Every entry holds "data of " and its own name, so an extracted file shows which entry it came
// from. Finish comes before the path is returned, so the caller gets a complete archive.
std::string Zip(const qvtest::TempDir& dir, const std::string& name,
                const std::vector<std::string>& entries) {
    qv::ZipWriter w(dir / name, 6);
    for (const auto& e : entries) w.AddBytes(e, qv::AsBytes("data of " + e), 0);
    w.Finish();
    return dir / name;
}

// Polls as the update routine does, from the frame that queued the worker.
NativeUnzip::Status Poll() {
    int32_t finished = 0, error = 0;
    uint64_t current = 0, count = 0;
    // Gives up after 5000 polls of at least 1 ms each, about five seconds or more, and returns the
    // unfinished status, so a stuck worker fails the caller's checks instead of hanging the run.
    for (int i = 0; i < 5000; ++i) {
        qvlib_getUnzipStatus(&finished, &error, &current, &count);
        EXPECT_LE(current, count);
        if (finished) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {finished, error, current, count};
}

TEST(NativeUnzip, StatusIsResetBeforeTheWorkerAndEntriesStayInTheirFolder) {
    qv::SetLogEcho(false);
    qvtest::TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) names.push_back("d/f" + std::to_string(i) + ".txt");
    const std::string good = Zip(dir, "good.zip", names);
    // The second entry would land beside out2, in the temporary folder itself, which is where the
    // test later looks for escaped.txt.
    const std::string evil = Zip(dir, "evil.zip", {"ok.txt", "../escaped.txt"});

    ASSERT_TRUE(NativeUnzip::Start(good, dir / "out"));
    // Whatever an earlier unzip left, the status reads unfinished once the worker is queued.
    NativeUnzip::Status first = NativeUnzip::status();
    // The worker may already be done when the status is read, so the error code is checked only
    // while it still runs.
    if (!first.finished) {
        EXPECT_EQ(first.error, NativeUnzip::NotFinished);
    }
    NativeUnzip::Status s = Poll();
    EXPECT_EQ(s.finished, 1);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(s.current, 50u);
    EXPECT_EQ(qv::ReadTextFile(dir / "out/d/f7.txt"), "data of d/f7.txt");

    // Run twice so that the second start follows a status that ended in an error. Waiting on
    // running() lets the first worker end before the next is queued.
    for (int run = 0; run < 2; ++run) {
        while (NativeUnzip::running()) std::this_thread::yield();
        ASSERT_TRUE(NativeUnzip::Start(evil, dir / "out2"));
        s = NativeUnzip::status();
        EXPECT_TRUE(s.finished == 0 || s.error == NativeUnzip::EntryOutsideFolder);
        s = Poll();
        EXPECT_EQ(s.error, NativeUnzip::EntryOutsideFolder);
        EXPECT_FALSE(std::filesystem::exists(dir / "escaped.txt"));
    }
    // A missing archive, on the calling thread as a pool worker would run it.
    EXPECT_FALSE(qvlib_unzip((dir / "none.zip").c_str(), (dir / "out3").c_str()));
    // qvlib_unzip does its work before it returns, so the status can be read at once without
    // polling.
    EXPECT_EQ(NativeUnzip::status().error, NativeUnzip::CannotOpen);
    NativeUnzip::StopAll();
    qv::SetLogEcho(true);
}

TEST(NativeUnzip, AWorkerIsStoppedAndJoined) {
    qv::SetLogEcho(false);
    qvtest::TempDir dir;
    std::vector<std::string> names;
    // Many entries make it likely that the stop arrives midway. The worker may still finish first,
    // so both outcomes are accepted below; what must hold is that it has ended by the time StopAll
    // returns.
    for (int i = 0; i < 400; ++i) names.push_back("f" + std::to_string(i));
    const std::string big = Zip(dir, "big.zip", names);
    while (NativeUnzip::running()) std::this_thread::yield();
    ASSERT_TRUE(NativeUnzip::Start(big, dir / "out"));
    NativeUnzip::StopAll();
    EXPECT_FALSE(NativeUnzip::running());
    const auto s = NativeUnzip::status();
    EXPECT_EQ(s.finished, 1);
    EXPECT_TRUE(s.error == 0 || s.error == NativeUnzip::Stopped) << s.error;
    qv::SetLogEcho(true);
}

}  // namespace
