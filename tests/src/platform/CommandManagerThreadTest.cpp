// Processes: argument vectors, never a shell for arguments; unread output never blocks a child;
// released children are reaped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Error.h"
#include "host/Process.h"
#include "platform/CommandManager.h"
#include "support/TempDir.h"

namespace QVGame {
namespace {

using Stream = qv::ChildProcess::Stream;

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CommandManagerThreadTest, ArgumentsSplitAtBlanksWithQuotesGrouping) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CommandManager::SplitArguments("luac 1280 720  Base cn"),
              (V{"luac", "1280", "720", "Base", "cn"}));
    EXPECT_EQ(CommandManager::SplitArguments(" \"a b\" c\"d e\" \"\" "), (V{"a b", "cd e", ""}));
    EXPECT_EQ(CommandManager::SplitArguments(""), V{});
}

TEST(CommandManagerThreadTest, ExecuteReturnsTheFirstLineAndNoShellSeesTheArguments) {
    qvtest::TempDir dir;
    EXPECT_EQ(CommandManager::Execute("cat", "", "hello there"), "hello there");
    const std::string marker = dir / "pwned";
    EXPECT_EQ(CommandManager::Execute("echo", "\"$(touch " + marker + ")\"; touch " + marker, ""),
              "$(touch " + marker + "); touch " + marker);
    EXPECT_EQ(CommandManager::Execute("true", "", "x"), "");  // output ended first
    EXPECT_THROW(CommandManager::Execute("/no/such/program", "", ""), Engine::Error);
    EXPECT_THROW(CommandManager::RunFile("/no/such/program", "a"), Engine::Error);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(CommandManagerThreadTest, ExecuteLineRunsThroughTheShellAndEnds) {
    qvtest::TempDir dir;
    CommandManager::ExecuteLine("echo shell > '" + (dir / "out.txt") + "'; yes | head -c 300000");
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "out.txt"); }));
}

TEST(CommandManagerThreadTest, UnreadOutputDoesNotBlockAndChildrenAreReaped) {
    qvtest::TempDir dir;
    const std::string done = dir / "done";
    pid_t pid;
    {
        // Far more than a pipe holds, then a sign that the child got past it.
        qv::ChildProcess child({"sh", "-c", "echo first; head -c 2000000 /dev/zero; touch " + done},
                               Stream::Null, Stream::Pipe, Stream::Pipe);
        pid = child.pid();
        EXPECT_EQ(child.ReadLine().value_or("?"), "first");
    }
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(done); }));
    // Reaped: no zombie is left under that id.
    EXPECT_TRUE(WaitFor([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }));
}

TEST(CommandManagerThreadTest, WritingToAChildThatClosedItsInputDoesNotKillUs) {
    qv::ChildProcess child({"true"}, Stream::Pipe, Stream::Null, Stream::Null);
    std::string big(1 << 20, 'x');
    int status = 0;
    ::waitpid(child.pid(), &status, 0);
    EXPECT_FALSE(child.Write(big));
}

}  // namespace
}  // namespace QVGame
