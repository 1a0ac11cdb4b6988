/*
 * Hands two crash reports to the default reporter and checks that each ends up as a text file of
 * its own in the crash report folder. The folder is emptied first, so the files found there come
 * from this test alone.
 */
#include "base/CrashReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Paths.h"
#include "support/LogFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(CrashReportTest, TheDefaultReporterWritesOneLocalFileEach) {
    qvtest::TempDataDir();
    fs::remove_all(qv::CrashReportFolder());
    qv::ReportCrash({"Engine::IoError", "disk full", "frame 1\nframe 2\n"});
    qv::ReportCrash({"Engine::Error", "second", ""});
    std::vector<std::string> texts;
    for (auto& entry : fs::directory_iterator(qv::CrashReportFolder())) {
        EXPECT_EQ(entry.path().extension(), ".txt");
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }
    // Directory iteration has no fixed order, so the texts are sorted before the comparison.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Engine::Error: second\n",
                                               "Engine::IoError: disk full\nframe 1\nframe 2\n"}));
}

}  // namespace
