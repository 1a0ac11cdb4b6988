/*
 * Checks where a log call ends up: the console queue, the log file, the crash reporter, or
 * nowhere. For Logger's own messages the level decides first and the file switch then decides on
 * the file, while engine messages reach it through a callback that ignores the level. TakeAll
 * empties the queue, so each check sees only what came since the last one. BreakLogFile and
 * MendLogFile make writes fail and work again.
 */
#include "core/Logger.h"

#include <source_location>

#include "base/CrashReport.h"
#include "base/Error.h"
#include "core/LogFile.h"
#include "support/LogFixture.h"

namespace QVGame {
namespace {

using Data = ConsoleWindow::LogData;

class LoggerTest : public qvtest::LogFixture {};

TEST_F(LoggerTest, TheLevelFilterComesBeforeQueueFileAndFormatting) {
    Logger::isLogFile(true);
    Logger::Log("quiet");
    // Index 9 has no argument and would throw, so silence shows that a filtered call never
    // formats.
    EXPECT_NO_THROW(Logger::LogFormat("{9}", {"x"}));
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
    EXPECT_FALSE(Logger::HasLogFile());

    // Warnings pass the starting level, so this one is formatted and the bad index raises.
    EXPECT_THROW(Logger::LogWarningFormat("{9}", {"x"}), Engine::FormatError);
    EXPECT_THROW(Logger::LogErrorFormat("{0}", {}), Engine::FormatError);  // always formats
    Logger::LogFormat("{not formatted}", {});
    Logger::logLevel(LogLevel::None);
    Logger::LogError("dropped");
    // None shuts out errors too, and before formatting.
    EXPECT_NO_THROW(Logger::LogErrorFormat("{9}", {}));
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
    EXPECT_FALSE(Logger::HasLogFile());
}

TEST_F(LoggerTest, MessagesAreQueuedAndWrittenInTheirLineForms) {
    Logger::isLogFile(true);
    Logger::logLevel(LogLevel::Info);
    Logger::Log("plain");
    Logger::LogFormat("{0}-{1}", {"a", "b"});
    Logger::LogWarningFormat("{0}", {"5"});
    // Holds the number of the LogError line, so the two must stay adjacent.
    int line = __LINE__ + 1;
    Logger::LogError("bad");
    std::string error = "[ERROR] bad\n" + std::string(__FILE__) + ":" + std::to_string(line) +
                        "【" + std::source_location::current().function_name() + "】";

    // Info takes one line; warnings and errors get a blank line before and after. The queue below
    // holds the texts without that framing.
    EXPECT_EQ(ReadLog(), "[T] plain\n[T] a-b\n\n[T] 5\n\n\n[T] " + error + "\n\n");
    auto queued = ConsoleWindow::TakeAll();
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0].message, "plain");
    EXPECT_EQ(queued[0].type, qv::LogType::Log);
    EXPECT_EQ(queued[2].message, "5");
    EXPECT_EQ(queued[2].type, qv::LogType::Warning);
    EXPECT_EQ(queued[3].message, error);
    EXPECT_EQ(queued[3].type, qv::LogType::Error);
    EXPECT_FALSE(queued[3].fromEngine);
}

TEST_F(LoggerTest, ErrorsNameTheirCallingPlace) {
    // The path is shown from Assets/ on: "/home/dev/game/" is cut. Without that folder it stays
    // whole, and an empty one becomes "Unknown file".
    struct Case {
        std::string file, shown;
    } cases[] = {
        {"", "Unknown file"},
        {"/home/dev/game/Assets/Lua/ui/main.lua", "Assets/Lua/ui/main.lua"},
        {"Base/ui/main.lua", "Base/ui/main.lua"},
    };
    for (auto& c : cases) {
        Logger::LogErrorWithStack("oops", LogLevel::Error, {c.file, 12, "OnClick"});
        auto queued = ConsoleWindow::TakeAll();
        ASSERT_EQ(queued.size(), 1u) << c.file;
        EXPECT_EQ(queued[0].message, "[ERROR] oops\n" + c.shown + ":12【OnClick】");
    }
    Logger::logLevel(LogLevel::Error);
    // Dropped by its level argument, Warning below Error, whatever the function's name says.
    Logger::LogErrorWithStack("below", LogLevel::Warning, {"a.lua", 1, "f"});
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
}

TEST_F(LoggerTest, FiveFailedWritesInARowSwitchTheFileOff) {
    Logger::isLogFile(true);
    BreakLogFile();
    // Four failures, one short of the limit; the calls themselves do not throw.
    for (int i = 0; i < 4; ++i) Logger::LogWarning("lost");
    EXPECT_TRUE(Logger::isLogFile());

    MendLogFile();
    Logger::LogWarning("kept");  // a success resets the count
    EXPECT_EQ(ReadLog(), "\n[T] kept\n\n");
    BreakLogFile();
    // Without the reset, the first of these would be the fifth failure and switch the file off.
    for (int i = 0; i < 4; ++i) Logger::LogWarning("lost");
    EXPECT_TRUE(Logger::isLogFile());
    Logger::LogWarning("fifth");
    EXPECT_FALSE(Logger::isLogFile());

    // Off means off for the engine's messages too: its callback went with the switch.
    MendLogFile();
    qv::LogWarning("engine");
    Logger::LogWarning("own");
    EXPECT_FALSE(Logger::HasLogFile());

    // Switched on again, it gets five fresh tries.
    BreakLogFile();
    Logger::isLogFile(true);
    Logger::LogWarning("lost");
    EXPECT_TRUE(Logger::isLogFile());
}

TEST_F(LoggerTest, EngineMessagesReachTheFileWhateverTheLevel) {
    Logger::isLogFile(true);
    // None silences Logger's own calls, yet both engine messages arrive, each as a plain line.
    Logger::logLevel(LogLevel::None);
    qv::LogInfo("engine info");
    qv::Log(qv::LogType::Assert, "engine assert");
    EXPECT_EQ(ReadLog(), "[T] engine info\n[T] engine assert\n");
}

TEST_F(LoggerTest, DirectWritesAppendToTheSameFileAndPassTheirErrors) {
    std::string path = Logger::GetLogPath();
    Logger::LogToFile("a");  // whatever the switch
    // The next write reopens the same path and appends, which gives "ab".
    Logger::Close();
    Logger::LogToFile("b");
    EXPECT_EQ(ReadLog(), "ab");
    EXPECT_EQ(Logger::GetLogPath(), path);
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    EXPECT_EQ(std::filesystem::path(path).parent_path(),
              std::filesystem::absolute(qv::Paths::PersistentData() + "/logs/runtime"));
    std::string name = std::filesystem::path(path).filename().string();  // date_hh_mm_ss_ms.txt
    ASSERT_TRUE(name.ends_with(".txt")) << name;
    std::vector<std::string> parts;
    std::stringstream fields(name.substr(0, name.size() - 4));
    for (std::string f; std::getline(fields, f, '_');) parts.push_back(f);
    ASSERT_EQ(parts.size(), 5u) << name;
    // Month and day are unpadded, so the date has 6 to 8 digits, and the milliseconds 1 to 3.
    EXPECT_TRUE(qvtest::IsDigits(parts[0], 6, 8) && qvtest::IsDigits(parts[1], 2, 2) &&
                qvtest::IsDigits(parts[2], 2, 2) && qvtest::IsDigits(parts[3], 2, 2) &&
                qvtest::IsDigits(parts[4], 1, 3))
        << name;
    BreakLogFile();
    // Unlike LogWarning, which swallows a failed write and counts it, a direct write throws.
    EXPECT_THROW(Logger::LogToFile("c"), Engine::IoError);
}

TEST(LogFileNameTest, MonthDayAndMillisecondHaveNoLeadingZeros) {
    std::tm march{};
    // tm_year counts from 1900 and tm_mon from 0: 2 is March, so 2026, 3 and 5 join to 202635.
    march.tm_year = 2026 - 1900, march.tm_mon = 2, march.tm_mday = 5;
    march.tm_hour = 8, march.tm_min = 4, march.tm_sec = 9;
    EXPECT_EQ(LogFile::FileName(march, 42), "202635_08_04_09_42.txt");
    std::tm december{};
    december.tm_year = 2025 - 1900, december.tm_mon = 11, december.tm_mday = 31;
    december.tm_hour = 23, december.tm_min = 59, december.tm_sec = 59;
    EXPECT_EQ(LogFile::FileName(december, 999), "20251231_23_59_59_999.txt");
}

class LoggerExceptionTest : public qvtest::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        qv::SetCrashReporter([this](const qv::CrashReport& r) { reports.push_back(r); });
    }
    void TearDown() override {
        // The reporter captures this, so it must go before the fixture does.
        qv::SetCrashReporter(nullptr);
        LogFixture::TearDown();
    }
    std::vector<qv::CrashReport> reports;
};

TEST_F(LoggerExceptionTest, TheCrashReporterHearsOfEveryException) {
    Logger::isLogFile(true);
    Logger::logLevel(LogLevel::None);
    // At None the exception reaches neither queue nor file, but the crash reporter still gets it.
    Logger::LogException(Engine::IoError("disk full"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, "Engine::IoError");
    EXPECT_EQ(reports[0].message, "disk full");
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
    EXPECT_FALSE(Logger::HasLogFile());

    // Worker threads' exceptions count only inside an editor, which this engine has not.
    Logger::logLevel(LogLevel::Info);
    Logger::LogException_MultiThread(Engine::Error("worker"));
    Logger::LogConsole_MultiThread("worker {0}", {"x"});
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(ConsoleWindow::TakeAll().empty());
}

TEST_F(LoggerExceptionTest, ALoggedExceptionShowsTypeInnerStackAndCaller) {
    int line = 0;
    try {
        try {
            throw std::runtime_error("inner cause");
        } catch (const std::exception&) {
            // Called inside the handler so that it can attach the inner exception. What it throws
            // is a type derived from ArgumentError, yet log and report must name ArgumentError
            // itself.
            std::throw_with_nested(Engine::ArgumentError("outer"));
        }
    } catch (const std::exception& e) {
        line = __LINE__ + 1;
        Logger::LogException(e);
    }
    auto queued = ConsoleWindow::TakeAll();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, qv::LogType::Exception);
    const std::string& text = queued[0].message;
    // rfind at position 0 tests for a prefix; more text, ending in the caller, follows it.
    EXPECT_EQ(text.rfind("Engine::ArgumentError: outer\nInnerException: inner cause\n", 0), 0u)
        << text;
    std::string caller = "\n" + std::string(__FILE__) + ":" + std::to_string(line) + "\n" +
                         std::source_location::current().function_name();
    // Guards the subtraction below, which would wrap around for a shorter text.
    ASSERT_GT(text.size(), caller.size());
    EXPECT_EQ(text.substr(text.size() - caller.size()), caller);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, "Engine::ArgumentError");
    EXPECT_FALSE(reports[0].stack.empty());
}

}  // namespace
}  // namespace QVGame
