/*
 * Calls DownloadHelper's static functions against loopback hosts and checks which host gets each
 * attempt, how failures count against a host and which requests are turned down before a task
 * exists. Hosts and counts are shared static state, so the fixture clears them around each test
 * and each test adds the hosts it needs. A refusal is a null return, while an accepted task moves
 * on as the test runs frames.
 */
#include "update/DownloadHelper.h"

#include "DownloadFixture.h"

namespace QVGame::test {
namespace {

using qvtest::Fault;

class DownloadHelperTest : public DownloadFixture {};

// Three hosts that all answer 404: the task walks A, B, C, A; each attempt counts once against
// its host even with two callers joined, and each caller hears the one final failure.
TEST_F(DownloadHelperTest, JoinedRequestsShareTheAttemptsAndHearTheEndOnce) {
    qvtest::FaultyServer a, b, c;
    for (auto* s : {&a, &b, &c}) {
        s->Put("r.bin", "x", Fault::NotFound);
        DownloadHelper::AddDownloadHost(s->host());
    }
    std::vector<Result> first, second;
    DownloadTask* t1 =
        DownloadHelper::DownloadFileFromLua("r.bin", "r.bin", "", 1, 2, false, Record(first));
    DownloadTask* t2 =
        DownloadHelper::DownloadFileFromLua("r.bin", "r.bin", "", 1, 2, false, Record(second));
    ASSERT_EQ(t1, t2);
    ASSERT_TRUE(RunUntil([&] { return !first.empty(); }));
    // The wait above watches only the first list. These frames let the second caller's result
    // arrive and would let a repeated callback show up.
    Frames(3);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]["error"].AsText(), "Http 404");
    // The fixture allows 3 retries, so 4 attempts fall on 3 hosts as 2 + 1 + 1.
    EXPECT_EQ(a.requests(), 2);
    EXPECT_EQ(b.requests(), 1);
    EXPECT_EQ(c.requests(), 1);
    EXPECT_EQ(DownloadHelper::GetHostFailTimes(a.host()), 2);
    EXPECT_EQ(DownloadHelper::GetHostFailTimes(b.host()), 1);
}

TEST_F(DownloadHelperTest, AFailureMovesToTheNextHostAndASuccessClearsTheCount) {
    qvtest::FaultyServer bad, good;
    bad.Put("s.bin", "payload", Fault::ServerError);
    good.Put("s.bin", "payload");
    DownloadHelper::AddDownloadHost(bad.host());
    DownloadHelper::AddDownloadHost(good.host());
    std::vector<Result> results;
    DownloadHelper::DownloadFileFromLua("s.bin", "s.bin", Md5("payload"), 7, 2, false,
                                        Record(results));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0]["status"].AsInteger(), 200);
    EXPECT_EQ(ReadOr(dir / "s.bin"), "payload");
    // The success on the second host leaves the first one's count at 1.
    EXPECT_EQ(DownloadHelper::GetHostFailTimes(bad.host()), 1);
    EXPECT_EQ(DownloadHelper::GetHostFailTimes(good.host()), 0);
}

TEST_F(DownloadHelperTest, RefusesWhatCannotStart) {
    std::vector<Result> results;
    EXPECT_EQ(DownloadHelper::DownloadFileFromLua("a", "a", "", 1, 1, false, Record(results)),
              nullptr);  // no host yet
    // With a host in place, the refusals below come from the save path instead: one climbs out of
    // the save folder, one is absolute, one is empty.
    DownloadHelper::AddDownloadHost("http://127.0.0.1:1/");
    for (const char* save : {"../outside", "/abs/path", ""})
        EXPECT_EQ(DownloadHelper::DownloadFileFromLua("a", save, "", 1, 1, false, Record(results)),
                  nullptr)
            << save;
    // The chance is held to 0..100: 150 reads back as 100 and -5 as 0.
    DownloadHelper::SetLastHostRejoinChance(150);
    EXPECT_EQ(DownloadHelper::lastHostRejoinChance(), 100);
    DownloadHelper::SetLastHostRejoinChance(-5);
    EXPECT_EQ(DownloadHelper::lastHostRejoinChance(), 0);
}

TEST_F(DownloadHelperTest, TheDiskReserveRefusesLargeDownloads) {
    DownloadHelper::AddDownloadHost("http://127.0.0.1:1/");
    // With 300 MiB free, 150 MiB would fit but is refused and 100 MiB is taken, so the check keeps
    // room beyond the file itself.
    DownloadManager::SetFreeDiskSize(300LL << 20);
    std::vector<Result> results;
    EXPECT_EQ(
        DownloadHelper::DownloadFileFromLua("big", "big", "", 150 << 20, 1, false, Record(results)),
        nullptr);
    EXPECT_NE(DownloadHelper::DownloadFileFromLua("small", "small", "", 100 << 20, 1, false,
                                                  Record(results)),
              nullptr);
}

}  // namespace
}  // namespace QVGame::test
