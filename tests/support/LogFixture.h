#pragma once
// Shared by the logger's tests: a data directory of the binary's own (the log file's path is
// fixed at its first use, so every test of one binary shares it), and a clean logger per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Paths.h"
#include "core/ConsoleWindow.h"
#include "core/Logger.h"

namespace qvtest {

// (std::regex trips g++ 12's uninitialised-use warning under the sanitizers.)
inline bool IsDigits(std::string_view s, size_t least = 1, size_t most = 99) {
    return s.size() >= least && s.size() <= most &&
           s.find_first_not_of("0123456789") == std::string_view::npos;
}

inline const std::string& TempDataDir() {
    static const std::string* dir = [] {
        char name[] = "/tmp/qvgame-data-XXXXXX";
        auto* made = new std::string(mkdtemp(name));  // kept for the exit handler below
        qv::Paths::SetPersistentData(*made);
        std::atexit([] { std::filesystem::remove_all(TempDataDir()); });
        return made;
    }();
    return *dir;
}

class LogFixture : public testing::Test {
protected:
    void SetUp() override {
        TempDataDir();
        qv::SetLogEcho(false);
        Reset();
    }
    void TearDown() override {
        Reset();
        qv::SetLogEcho(true);
    }

    static void Reset() {
        using QVGame::Logger;
        Logger::isLogFile(false);
        Logger::logLevel(QVGame::LogLevel::Warning);
        Logger::Close();
        std::filesystem::remove_all(Logger::GetLogPath());
        QVGame::ConsoleWindow::TakeAll();
    }

    // The file with each "[HH:mm:ss]" stamp replaced by "[T]".
    static std::string ReadLog() {
        std::ifstream in(QVGame::Logger::GetLogPath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str(), out;
        for (size_t i = 0; i < text.size(); ++i) {
            std::string_view rest = std::string_view(text).substr(i, 10);
            if (rest.size() == 10 && rest[0] == '[' && rest[3] == ':' && rest[6] == ':' &&
                rest[9] == ']' && IsDigits(rest.substr(1, 2)) && IsDigits(rest.substr(4, 2)) &&
                IsDigits(rest.substr(7, 2))) {
                out += "[T]";
                i += 9;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // Makes every later open of the log file fail, for the user as for root.
    static void BreakLogFile() {
        QVGame::Logger::Close();
        std::filesystem::remove_all(QVGame::Logger::GetLogPath());
        std::filesystem::create_directory(QVGame::Logger::GetLogPath());
    }
    static void MendLogFile() { std::filesystem::remove_all(QVGame::Logger::GetLogPath()); }
};

}  // namespace qvtest
