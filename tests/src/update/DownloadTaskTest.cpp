/*
 * Runs single downloads against a host that misbehaves in a chosen way, then compares the caller's
 * result with what lies on disk. Data goes into a ".downloading" file beside the target and takes
 * the target's place only at the end, so a failed attempt can leave an old file as it was. The
 * tests of failures set the retries to zero, so the result shows the error of that one attempt.
 * Tasks advance while RunUntil or Frames runs frames, and the result lists have to outlive them
 * because the callbacks write into them by reference.
 */
#include "update/DownloadTask.h"

#include <algorithm>
#include <filesystem>

#include "DownloadFixture.h"
#include "update/HttpErrors.h"

namespace QVGame::test {
namespace {

namespace fs = std::filesystem;
using qvtest::Fault;

class DownloadTaskTest : public DownloadFixture {};

// One row of the fault table: what the host does, what an earlier attempt left behind, and the
// outcome to expect. The two error texts are compared only when ok is false.
struct FaultCase {
    const char* name;
    Fault fault;
    int partial;  // bytes of a fresh temporary file left by an earlier attempt
    bool ok;
    const char* errorType;
    const char* error;
    // Whether the ".downloading" file is still there afterwards. It is false in every row, for
    // successes and failures alike; the time-out test further down covers a case where the file
    // stays.
    bool tempKept;
};

// Whatever the host does, the target ends as the old file or the verified new one, and the
// caller hears exactly one result.
TEST_F(DownloadTaskTest, EveryFaultLeavesTheOldFileOrTheVerifiedNewOne) {
    // A body that ends before its stated length gives Web 18, whether it was cut or the length was
    // too large. A length stated too small lets the transfer end normally, so only the MD5 check
    // catches it. When the range is ignored the whole file arrives again, and the 40000 old bytes
    // must not stay in front of it, or the file would be 140000 bytes long and fail its MD5.
    const FaultCase cases[] = {
        {"clean", Fault::None, 0, true, "", "", false},
        {"resumed", Fault::None, 40000, true, "", "", false},
        {"cut body", Fault::CutBody, 0, false, "Web", "Web 18", false},
        {"stall", Fault::Stall, 0, false, "Web", "Web 28", false},
        {"longer length", Fault::LieLonger, 0, false, "Web", "Web 18", false},
        {"shorter length", Fault::LieShorter, 0, false, "CheckMd5", "md5_not_match", false},
        {"range ignored", Fault::IgnoreRange, 40000, true, "", "", false},
        {"wrong range", Fault::WrongRange, 40000, false, "Web", "Web 33", false},
        {"404", Fault::NotFound, 0, false, "Http", "Http 404", false},
        {"500", Fault::ServerError, 0, false, "Http", "Http 500", false},
        {"corrupt byte", Fault::CorruptByte, 0, false, "CheckMd5", "md5_not_match", false},
        {"no length", Fault::NoLength, 0, true, "", "", false},
    };
    qvtest::FaultyServer server;
    server.stallMs = 2500;
    DownloadHelper::AddDownloadHost(server.host());
    DownloadHelper::SetGlobalRetryTimes(0);
    const std::string fresh = Bytes(100000, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = std::string("f/") + c.name;
        // The case name becomes part of the request path and the file name, so "cut body" is
        // served as f/cut_body.
        std::replace(name.begin(), name.end(), ' ', '_');
        server.Put(name, fresh, c.fault);
        const std::string target = dir.Write(name, "old");
        // The partial file is a true prefix of the new content, so 40000 bytes on disk and 60000
        // from the host add up to a file with the right MD5.
        if (c.partial) dir.Write(name + ".downloading", fresh.substr(0, size_t(c.partial)));
        std::vector<Result> results;
        DownloadTask* task = DownloadHelper::DownloadFileFromLua(
            name, name, Md5(fresh), int(fresh.size()), 1, false, Record(results));
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
        // The wait ends at the first result; a second one would arrive in these frames and fail
        // the count below.
        Frames(3);
        ASSERT_EQ(results.size(), 1u);
        Result& r = results[0];
        if (c.ok) {
            EXPECT_EQ(r["status"].AsInteger(), 200);
            EXPECT_EQ(r["size"].AsInteger(), int64_t(fresh.size()));
            EXPECT_EQ(r["saveFilePath"].AsText(), target);
            EXPECT_EQ(r["error"].AsText(), "");
            // Reading a missing key with [] adds it to the map, so this size covers the four keys
            // read above and one more. A failure has just its three.
            EXPECT_EQ(r.size(), 5u);
            // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 100000
            // bytes.
            EXPECT_TRUE(ReadOr(target) == fresh);
        } else {
            EXPECT_EQ(r["status"].AsInteger(), 500);
            EXPECT_EQ(r["errorType"].AsText(), c.errorType);
            EXPECT_EQ(r["error"].AsText(), c.error);
            EXPECT_EQ(r.size(), 3u);
            EXPECT_EQ(ReadOr(target), "old");
        }
        EXPECT_EQ(fs::exists(target + ".downloading"), c.tempKept);
        // A resumed request starts at the first byte not yet on disk: bytes 0 to 39999 are there,
        // so it asks from 40000 on.
        if (c.partial && c.fault == Fault::None) {
            EXPECT_EQ(server.lastRange(), "bytes=40000-");
        }
    }
}

TEST_F(DownloadTaskTest, AnUntrustedCertificateIsRefused) {
    ASSERT_TRUE(qvtest::MakeSelfSignedCert(dir.path()));
    qvtest::FaultyServer server(dir / "cert.pem", dir / "key.pem");
    server.Put("a.bin", "secret");
    DownloadHelper::AddDownloadHost(server.host());
    DownloadHelper::SetGlobalRetryTimes(0);
    std::vector<Result> results;
    DownloadHelper::DownloadFileFromLua("a.bin", "a.bin", "", 6, 2, false, Record(results));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0]["errorType"].AsText(), "Web");
    EXPECT_EQ(results[0]["error"].AsText(), "Web 60");
    EXPECT_FALSE(fs::exists(dir / "a.bin"));
    // Trusting the certificate through the setting lets the same download through.
    Engine::Network::caFile(dir / "cert.pem");
    // Without this the next wait would end at once on the refused attempt's result.
    results.clear();
    DownloadHelper::DownloadFileFromLua("a.bin", "a.bin", "", 6, 2, false, Record(results));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0]["status"].AsInteger(), 200);
    EXPECT_EQ(ReadOr(dir / "a.bin"), "secret");
}

TEST_F(DownloadTaskTest, NoDataWithinTheTimeOutKeepsTheTemporaryFile) {
    qvtest::FaultyServer server;
    server.stallMs = 3000;
    const std::string fresh = Bytes(1000);
    server.Put("slow.bin", fresh, Fault::Silent);
    DownloadHelper::AddDownloadHost(server.host());
    DownloadHelper::SetGlobalRetryTimes(0);
    // The host is equally silent in both rounds; only the state of the network when the task gives
    // up decides which error the caller sees.
    for (bool reachable : {true, false}) {
        dir.Write("slow.bin.downloading", fresh.substr(0, 500));
        std::vector<Result> results;
        DownloadHelper::DownloadFileFromLua("slow.bin", "slow.bin", Md5(fresh), 1000, 1, false,
                                            Record(results));
        // The manager starts tasks only while the network is there; it may go afterwards.
        Frames(1);
        Engine::Network::internetReachable(reachable);
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 10));
        // The next round's task would not start without the network. If the assert above fails,
        // TearDown sets the flag back instead.
        Engine::Network::internetReachable(true);
        EXPECT_EQ(results[0]["errorType"].AsText(), "Network");
        EXPECT_EQ(results[0]["error"].AsText(), reachable ? "timeout" : "network_unavailable");
        EXPECT_TRUE(fs::exists(dir / "slow.bin.downloading"));
        // The next round asks for the same file, and a request can join a task that is still held,
        // so the finished one gets two frames to go.
        Frames(2);
    }
}

TEST_F(DownloadTaskTest, AFailedRenameIsAFailure) {
    qvtest::FaultyServer server;
    server.Put("d.bin", "data");
    DownloadHelper::AddDownloadHost(server.host());
    DownloadHelper::SetGlobalRetryTimes(0);
    // The transfer itself succeeds here; the failure comes from the last step, as a file cannot be
    // renamed over a folder.
    fs::create_directories(dir / "d.bin/inside");  // a folder where the file should go
    std::vector<Result> results;
    DownloadHelper::DownloadFileFromLua("d.bin", "d.bin", "", 4, 2, false, Record(results));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0]["errorType"].AsText(), "Unknown");
    EXPECT_NE(results[0]["error"].AsText().find("cannot move"), std::string::npos);
}

TEST_F(DownloadTaskTest, AFolderThatCannotBeMadeEndsTheTask) {
    qvtest::FaultyServer server;
    server.Put("x/y.bin", "data");
    // With a plain file named x, the folder for x/y.bin cannot be created.
    dir.Write("x", "a file in the folder's place");
    DownloadHelper::AddDownloadHost(server.host());
    DownloadHelper::SetGlobalRetryTimes(0);
    std::vector<Result> results;
    DownloadHelper::DownloadFileFromLua("x/y.bin", "x/y.bin", "", 4, 2, false, Record(results));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 2));
    EXPECT_EQ(results[0]["errorType"].AsText(), "Unknown");
    // The task ends before it contacts the host, so no bytes are fetched that could not be saved.
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(DownloadTaskTest, TheSpeedLimitActsOnARunningDownload) {
    qvtest::FaultyServer server;
    const std::string fresh = Bytes(60 * 10240);
    server.Put("big.bin", fresh);
    DownloadHelper::AddDownloadHost(server.host());
    std::vector<Result> results;
    DownloadTask* task = DownloadHelper::DownloadFileFromLua(
        "big.bin", "big.bin", Md5(fresh), int(fresh.size()), 5, false, Record(results));
    // The file has 614400 bytes and the limit is 204800 bytes a second, which gives the 3 s.
    manager->totalDownloadSpeedLimit = 10240 * 20;  // 3 s for the whole file
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(results[0]["status"].AsInteger(), 200);
    // The lower bound shows that the limit held, since loopback alone would be far quicker; the
    // upper one leaves room for a slow machine.
    EXPECT_GT(seconds, 2.4);
    EXPECT_LT(seconds, 6.0);
    (void)task;
}

// A limit whose share of a chunk is under a millisecond still holds.
TEST_F(DownloadTaskTest, AHighSpeedLimitHolds) {
    qvtest::FaultyServer server;
    const std::string fresh = Bytes(24 << 20);
    server.Put("fast.bin", fresh);
    DownloadHelper::AddDownloadHost(server.host());
    std::vector<Result> results;
    DownloadHelper::DownloadFileFromLua("fast.bin", "fast.bin", Md5(fresh), int(fresh.size()), 5,
                                        false, Record(results));
    // At 20 MiB a second a piece of 16 KiB is due about 0.78 ms. Waits cut down to whole
    // milliseconds would come to nothing, and the file would arrive too early for the lower bound
    // below.
    manager->totalDownloadSpeedLimit = 20 << 20;  // 1.2 s for the whole file
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(results[0]["status"].AsInteger(), 200);
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 3.0);
}

TEST_F(DownloadTaskTest, CancelAndDisposeFollowTheTaskRules) {
    qvtest::FaultyServer server;
    server.Put("c.bin", Bytes(1000), Fault::Stall);
    DownloadHelper::AddDownloadHost(server.host());
    std::vector<Result> results;
    // The Ref keeps the task alive after the manager has let go of it, as its error is read again
    // further down.
    Engine::Ref<DownloadTask> task =
        DownloadHelper::DownloadFileFromLua("c.bin", "c.bin", "", 1000, 5, false, Record(results));
    // Cancelled once the host has the request, half way through the body.
    ASSERT_TRUE(RunUntil([&] { return server.requests() == 1 && task->progress() > 0; }));
    task->Cancel("");
    // No frame has run since the call, so Cancel completes the task at once.
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(task->error(), HttpErrors::ABORTED_BY_USER);
    EXPECT_EQ(task->errorType(), HttpErrors::TYPE_CANCEL);
    // The manager disposes a cancelled task in the next frame: its callers never hear of it,
    // it is not retried, and the temporary file stays for a later resume.
    Frames(30);
    EXPECT_TRUE(results.empty());
    // The fixture's 3 retries still apply in this test, so a retry after the cancel would raise
    // this count to 2.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(fs::exists(dir / "c.bin.downloading"));
    // Cancelling a completed task changes nothing.
    Frames(2);
    task->Cancel("later");
    // The first reason stays; "later" does not replace it.
    EXPECT_EQ(task->error(), HttpErrors::ABORTED_BY_USER);
    // A task disposed while it runs never calls back.
    results.clear();
    Engine::Ref<DownloadTask> second =
        DownloadHelper::DownloadFileFromLua("c.bin", "c.bin", "", 1000, 5, false, Record(results));
    // The host counts requests over the whole test, so the second task's first request is number
    // 2.
    ASSERT_TRUE(RunUntil([&] { return server.requests() == 2; }));
    second->Dispose();
    // Dispose on a running task leaves it in the cancelled state without a call to Cancel by the
    // test.
    EXPECT_EQ(second->state(), HttpTask::ETaskState::Canceled);
    Frames(30);
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace QVGame::test
