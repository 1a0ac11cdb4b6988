// Downloads whose transfers run on worker threads while the main thread cancels them, moves them
// to another host or destroys their manager.
#include <filesystem>

#include "DownloadFixture.h"
#include "update/HttpErrors.h"

namespace QVGame::test {
namespace {

namespace fs = std::filesystem;
using qvtest::Fault;

class DownloadThreadTest : public DownloadFixture {
protected:
    // n paced files on the server; returns their contents.
    std::vector<std::string> PutFiles(qvtest::FaultyServer& server, int n, size_t size) {
        std::vector<std::string> files;
        for (int i = 0; i < n; ++i) {
            files.push_back(Bytes(size, unsigned(i + 1)));
            server.Put("f" + std::to_string(i), files.back());
        }
        return files;
    }
    DownloadTask* Start(int i, const std::string& content, std::vector<Result>& into) {
        const std::string name = "f" + std::to_string(i);
        return DownloadHelper::DownloadFileFromLua(name, name, Md5(content), int(content.size()),
                                                   10, false, Record(into));
    }
};

// Every third download is cancelled while its body arrives; the others all end with their bytes,
// and the cancelled ones never call back.
TEST_F(DownloadThreadTest, ManyTasksWhileSomeAreCancelled) {
    qvtest::FaultyServer server;
    server.pieceSize = 8192;
    server.pieceDelayMs = 5;
    const auto files = PutFiles(server, 18, 120000);
    DownloadHelper::AddDownloadHost(server.host());
    manager->maxTaskCount(6);
    std::vector<std::vector<Result>> results(files.size());
    std::vector<Engine::Ref<DownloadTask>> tasks;
    for (size_t i = 0; i < files.size(); ++i)
        tasks.emplace_back(Start(int(i), files[i], results[i]));
    std::vector<bool> cancelled(files.size(), false);
    ASSERT_TRUE(RunUntil([&] {
        bool all = true;
        for (size_t i = 0; i < files.size(); ++i) {
            if (i % 3 == 0 && !cancelled[i] && tasks[i]->progress() > 0) {
                tasks[i]->Cancel("");
                cancelled[i] = true;
            }
            all = all && (i % 3 == 0 ? cancelled[i] : !results[i].empty());
        }
        return all;
    }));
    Frames(5);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string target = dir / ("f" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_TRUE(results[i].empty());
            EXPECT_FALSE(fs::exists(target));
        } else {
            ASSERT_EQ(results[i].size(), 1u);
            EXPECT_EQ(results[i][0]["status"].AsInteger(), 200);
            EXPECT_TRUE(ReadOr(target) == files[i]);
        }
    }
}

// The first host starts cutting its bodies while transfers run: each failed attempt moves to the
// second host, and every file still ends right.
TEST_F(DownloadThreadTest, HostFailingMidTransferMovesToTheNextHost) {
    qvtest::FaultyServer first, second;
    first.pieceSize = second.pieceSize = 8192;
    first.pieceDelayMs = 40;  // slow enough that no file ends before the faults are set
    const auto files = PutFiles(first, 6, 100000);
    PutFiles(second, 6, 100000);
    DownloadHelper::AddDownloadHost(first.host());
    DownloadHelper::AddDownloadHost(second.host());
    manager->maxTaskCount(6);
    std::vector<std::vector<Result>> results(files.size());
    std::vector<Engine::Ref<DownloadTask>> tasks;
    for (size_t i = 0; i < files.size(); ++i)
        tasks.emplace_back(Start(int(i), files[i], results[i]));
    ASSERT_TRUE(RunUntil([&] { return tasks[0]->progress() > 0; }));
    // Moving a running task is refused; the attempt goes on.
    tasks[0]->ChangeHostAndRestart(second.host());
    EXPECT_EQ(tasks[0]->state(), HttpTask::ETaskState::Running);
    for (size_t i = 0; i < files.size(); ++i)
        first.SetFault("f" + std::to_string(i), Fault::CutBody);
    ASSERT_TRUE(RunUntil([&] {
        for (auto& r : results)
            if (r.empty()) return false;
        return true;
    }));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(results[i].size(), 1u);
        EXPECT_EQ(results[i][0]["status"].AsInteger(), 200);
        EXPECT_TRUE(ReadOr(dir / ("f" + std::to_string(i))) == files[i]);
    }
    EXPECT_GT(second.requests(), 0);
}

// Destroying the manager mid-transfer stops every worker: nothing calls back, no target appears,
// and a new manager downloads the same files afterwards.
TEST_F(DownloadThreadTest, ManagerDestroyedWhileTasksRun) {
    qvtest::FaultyServer server;
    server.pieceSize = 4096;
    server.pieceDelayMs = 10;
    const auto files = PutFiles(server, 8, 200000);
    DownloadHelper::AddDownloadHost(server.host());
    manager->maxTaskCount(8);
    std::vector<std::vector<Result>> results(files.size());
    std::vector<Engine::Ref<DownloadTask>> tasks;
    for (size_t i = 0; i < files.size(); ++i)
        tasks.emplace_back(Start(int(i), files[i], results[i]));
    ASSERT_TRUE(RunUntil([&] {
        int running = 0;
        for (auto& t : tasks) running += t->progress() > 0;
        return running >= 4;
    }));
    Engine::Object::DestroyImmediate(manager->node());
    EXPECT_EQ(DownloadManager::instance(), nullptr);
    RunUntil([] { return false; }, 0.5);
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(results[i].empty());
        EXPECT_TRUE(tasks[i]->isDone());
        EXPECT_FALSE(fs::exists(dir / ("f" + std::to_string(i))));
    }
    manager = (new Engine::Node("DownloadManager"))->AddComponent<DownloadManager>();
    std::vector<Result> again;
    Start(1, files[1], again);
    ASSERT_TRUE(RunUntil([&] { return !again.empty(); }));
    EXPECT_EQ(again[0]["status"].AsInteger(), 200);
    EXPECT_TRUE(ReadOr(dir / "f1") == files[1]);
}

}  // namespace
}  // namespace QVGame::test
