#include "core/ConsoleWindow.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "scene/Node.h"
#include "support/LogFixture.h"

namespace QVGame {
namespace {

using namespace std::chrono_literals;

class ConsoleWindowThreadTest : public qvtest::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        node = new Engine::Node("console");
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(node.Get());
        qv::SetNativeLogWriter(nullptr);
        LogFixture::TearDown();
    }

    void CaptureNativeLog() {
        qv::SetNativeLogWriter([this](qv::LogType type, const std::string& message) {
            std::lock_guard g(lock);
            native.push_back({message, type, false});
            arrived.notify_all();
        });
    }
    bool WaitFor(size_t count) {
        std::unique_lock g(lock);
        return arrived.wait_for(g, 5s, [&] { return native.size() >= count; });
    }
    std::vector<std::string> NativeTexts() {
        std::lock_guard g(lock);
        std::vector<std::string> out;
        for (auto& d : native) out.push_back(d.message);
        return out;
    }

    Engine::Ref<Engine::Node> node;
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<ConsoleWindow::LogData> native;
};

TEST_F(ConsoleWindowThreadTest, PassesMessagesInOrderAndDrainsOnceMoreWhenDestroyed) {
    CaptureNativeLog();
    auto* console = node->AddComponent<ConsoleWindow>();
    ASSERT_TRUE(ConsoleWindow::IsRunning());
    Logger::LogWarning("one");
    qv::LogWarning("two");  // the engine's, from the main thread
    ASSERT_TRUE(WaitFor(2));
    {
        std::lock_guard g(lock);
        EXPECT_EQ(native[1].type, qv::LogType::Warning);
    }

    Logger::LogError("three", {"a.lua", 3, "f"});
    ConsoleWindow::Push("four", qv::LogType::Log);
    Engine::Object::DestroyImmediate(console);
    EXPECT_FALSE(ConsoleWindow::IsRunning());
    EXPECT_EQ(NativeTexts(),
              (std::vector<std::string>{"one", "two", "[ERROR] three\na.lua:3【f】", "four"}));

    qv::LogWarning("unheard");  // unsubscribed with the thread
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
}

TEST_F(ConsoleWindowThreadTest, OnlyTheConsoleThatStartedTheThreadStopsIt) {
    auto* first = node->AddComponent<ConsoleWindow>();
    auto* second = node->AddComponent<ConsoleWindow>();
    Engine::Object::DestroyImmediate(second);
    EXPECT_TRUE(ConsoleWindow::IsRunning());
    Engine::Object::DestroyImmediate(first);
    EXPECT_FALSE(ConsoleWindow::IsRunning());
    node->AddComponent<ConsoleWindow>();  // a later console starts a new thread
    EXPECT_TRUE(ConsoleWindow::IsRunning());
}

// Until the platform layer installs the native log, Logger's messages go to standard error;
// the engine's were echoed there already and are not repeated.
TEST_F(ConsoleWindowThreadTest, WithoutANativeLogLoggersMessagesAreEchoedOnce) {
    qv::SetLogEcho(true);
    testing::internal::CaptureStderr();
    auto* console = node->AddComponent<ConsoleWindow>();
    Logger::LogWarning("from logger");
    qv::LogWarning("from engine");
    Engine::Object::DestroyImmediate(console);
    std::string err = testing::internal::GetCapturedStderr();
    qv::SetLogEcho(false);
    EXPECT_EQ(err, "[warning] from engine\n[warning] from logger\n");
}

}  // namespace
}  // namespace QVGame

namespace QVGame {
namespace {

// A console still in the scene when the process ends: its thread is stopped and joined (a
// joinable thread at exit would abort), after passing on what was queued.
TEST(ConsoleWindowExitThreadTest, TheThreadIsJoinedAndDrainedAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Engine::Ref<Engine::Node> node = new Engine::Node("console");
            node->AddComponent<ConsoleWindow>();
            Logger::LogWarning("said at exit");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[warning\\] said at exit");
}

}  // namespace
}  // namespace QVGame
