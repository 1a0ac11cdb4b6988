// A client killed part way through a download resumes from its temporary file on the next start.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "base/Digest.h"
#include "base/File.h"
#include "support/FaultyServer.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class Client {
public:
    Client(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Client() {
        if (pid_ > 0) Kill();
    }
    bool running() const { return pid_ > 0; }
    // The exit status, or -1 for a process ended by a signal.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }

private:
    pid_t pid_ = -1;
};

int64_t SizeOr0(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : int64_t(n);
}

// Killed before the body, then after a few chunks, then close to the end: each start asks for
// the bytes after those already on disk, and the last one ends with the verified file.
TEST(DownloadResumeTest, KilledClientsResumeWhereTheyStopped) {
    qvtest::TempDir dir;
    qvtest::FaultyServer server;
    server.pieceSize = 16 * 1024;
    server.pieceDelayMs = 15;
    std::string file(1 << 20, '\0');
    for (size_t i = 0; i < file.size(); ++i) file[i] = char((i * 7919) >> 5);
    server.Put("pack/big.bin", file);
    const std::string md5 = qv::Md5Hex(qv::AsBytes(file));
    const std::string target = dir / "pack/big.bin", temp = target + ".downloading";
    const std::vector<std::string> args = {
        QV_DOWNLOAD_ONCE_EXE, server.host(), "pack/big.bin",
        dir.path(),           md5,           std::to_string(file.size())};

    const int64_t killAfter[] = {0, 100000, 450000, 900000};
    for (int64_t bytes : killAfter) {
        SCOPED_TRACE(bytes);
        const int64_t onDisk = SizeOr0(temp);
        const int requests = server.requests();
        Client client(args);
        ASSERT_TRUE(client.running());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.requests() == requests || SizeOr0(temp) < bytes) {
            ASSERT_LT(std::chrono::steady_clock::now(), end);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        client.Kill();
        EXPECT_EQ(server.lastRange(), onDisk ? "bytes=" + std::to_string(onDisk) + "-" : "");
        EXPECT_FALSE(fs::exists(target));
    }
    const int64_t onDisk = SizeOr0(temp);
    ASSERT_GT(onDisk, 0);
    Client last(args);
    EXPECT_EQ(last.Wait(), 0);
    EXPECT_EQ(server.lastRange(), "bytes=" + std::to_string(onDisk) + "-");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(qv::Md5Hex(qv::ReadFile(target)), md5);
}

}  // namespace
