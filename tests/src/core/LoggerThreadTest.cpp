#include <map>
#include <thread>
#include <vector>

#include "core/Logger.h"
#include "support/LogFixture.h"

namespace QVGame {
namespace {

class LoggerThreadTest : public qvtest::LogFixture {};

TEST_F(LoggerThreadTest, AWorkerEngineErrorIsWrittenWithItsStack) {
    Logger::isLogFile(true);
    std::thread([] { qv::LogError("worker boom"); }).join();
    std::string log = ReadLog(), head = "\n[T] worker boom\n";
    ASSERT_TRUE(log.starts_with(head) && log.ends_with("\n\n")) << log;
    std::string stack = log.substr(head.size(), log.size() - head.size() - 1);
    EXPECT_FALSE(stack.empty());
    EXPECT_EQ(stack.find("\n\n"), std::string::npos) << log;
    // The console only takes the engine's main-thread messages, and only once it has woken.
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
}

TEST_F(LoggerThreadTest, ConcurrentWritersKeepEveryLineWhole) {
    constexpr int kThreads = 4, kEach = 50;
    Logger::isLogFile(true);
    Logger::logLevel(LogLevel::Info);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) qv::LogInfo("w" + std::to_string(t));
        });
    for (int i = 0; i < kEach; ++i) Logger::Log("main");
    for (auto& w : workers) w.join();

    std::stringstream log(ReadLog());
    std::map<std::string, int> lines;
    for (std::string line; std::getline(log, line);) ++lines[line];
    std::map<std::string, int> expected{{"[T] main", kEach}};
    for (int t = 0; t < kThreads; ++t) expected["[T] w" + std::to_string(t)] = kEach;
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ConsoleWindow::TakeAll().size(), size_t(kEach));
}

// The file's callback switches the file off while the engine's delivery of the message that
// failed still holds its list: it must not wait for itself.
TEST_F(LoggerThreadTest, TheFileSwitchesItselfOffFromInsideTheEngineHook) {
    Logger::isLogFile(true);
    BreakLogFile();
    std::thread([] {
        for (int i = 0; i < 5; ++i) qv::LogWarning("lost");
    }).join();
    EXPECT_FALSE(Logger::isLogFile());
    MendLogFile();
    std::thread([] { qv::LogWarning("after"); }).join();
    EXPECT_FALSE(Logger::HasLogFile());
}

}  // namespace
}  // namespace QVGame
