/*
 * Tests the nested stopwatches and their groups through the lines they print. Begin pushes a
 * watcher, End stops the latest one, and a group collects the ended ones until it is closed. All
 * of this is static state, so the fixture clears it after each test.
 */
#include "core/ProfilerWatcher.h"

#include "support/LogFixture.h"

namespace QVGame {
namespace {

class ProfilerWatcherTest : public qvtest::LogFixture {
protected:
    void TearDown() override {
        ProfilerWatcher::ClearAll();
        LogFixture::TearDown();
    }
    // Taking the lines empties the console queue, so each call returns only what was printed since
    // the last one.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (auto& d : ConsoleWindow::TakeAll()) out.push_back(d.message);
        return out;
    }
};

TEST_F(ProfilerWatcherTest, AGroupPrintsTheLastEndedFirst) {
    ProfilerWatcher::BeginGroup();
    ProfilerWatcher::Begin("a");
    ProfilerWatcher::Begin("b");
    EXPECT_EQ(ProfilerWatcher::End().message(), "b");
    EXPECT_FALSE(ProfilerWatcher::End().running());
    ProfilerWatcher::Begin("c");
    ProfilerWatcher::End();
    ProfilerWatcher::EndGroupAndPrint(qv::LogType::Warning);
    auto lines = Queued();
    ASSERT_EQ(lines.size(), 3u);
    // The watchers end in the order b, a, c, and the group prints them in reverse.
    const char* order[] = {"c", "a", "b"};
    for (int i = 0; i < 3; ++i) {
        std::string head = std::string("[ProfilerWatcher] ") + order[i] + ": ";
        ASSERT_TRUE(lines[i].starts_with(head) && lines[i].ends_with("ms")) << lines[i];
        // Cuts off the head and the two letters of "ms"; what remains must be digits only.
        EXPECT_TRUE(
            qvtest::IsDigits(lines[i].substr(head.size(), lines[i].size() - head.size() - 2)))
            << lines[i];
    }
    EXPECT_FALSE(ProfilerWatcher::EndGroup().has_value());
}

TEST_F(ProfilerWatcherTest, PrintsFollowTheTypeAndTheLevel) {
    ProfilerWatcher::Begin("quiet");
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);  // below the default level
    ProfilerWatcher::Begin("loud");
    ProfilerWatcher::EndAndPrint(qv::LogType::Error);
    auto queued = ConsoleWindow::TakeAll();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, qv::LogType::Error);
    EXPECT_TRUE(queued[0].message.starts_with("[ERROR] [ProfilerWatcher] loud: "))
        << queued[0].message;
}

TEST_F(ProfilerWatcherTest, UnbalancedCallsAreLoggedAndSurvived) {
    // Lowers the level so that the plain log line is queued as well as the error.
    Logger::logLevel(LogLevel::Info);
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
    auto lines = Queued();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("[ERROR] End()要和Begin()成对使用\n")) << lines[0];
    // An End without a Begin still returns a watcher, with an empty message and zero time, so
    // printing it works.
    EXPECT_EQ(lines[1], "[ProfilerWatcher] : 0ms");

    ProfilerWatcher::BeginGroup();
    ProfilerWatcher::BeginGroup();
    ProfilerWatcher::Begin("open");
    // "open" is still running, so it is dropped with an error and the group comes back empty but
    // present.
    auto group = ProfilerWatcher::EndGroup();
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(group->empty());
    lines = Queued();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "一次只能有一个Group");
    EXPECT_TRUE(lines[1].starts_with("[ERROR] 还有Watcher没有End()就调EndGroup()了！！！\n"));
    EXPECT_EQ(ProfilerWatcher::End().message(), "");  // the stack was emptied
}

}  // namespace
}  // namespace QVGame
