/*
 * Tests the file helpers on real files in a temporary folder. The helpers differ in how they
 * report trouble: text writes return false and log a warning, reads and refused moves or copies
 * throw, and moves or copies of a missing source do nothing. The path helpers translate between
 * project paths and full paths.
 */
#include "core/XFileTools.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Path.h"
#include "support/TempDir.h"

namespace {

using QVGame::XFileTools;
namespace fs = std::filesystem;

// Collects what reaches the engine's log while it lives.
struct LogCapture {
    std::vector<std::pair<qv::LogType, std::string>> lines;
    // The list is declared before the id, so it exists when the handler is registered. The handler
    // keeps a pointer to this object, so a capture must stay where it was made.
    int id = qv::AddLogHandler(
        [this](const std::string& m, const std::string&, qv::LogType t) {
            lines.push_back({t, m});
        },
        false);
    ~LogCapture() { qv::RemoveLogHandler(id); }
};

TEST(XFileTools, ExistsOnlyForFiles) {
    qvtest::TempDir dir;
    const std::string file = dir.Write("f", "");
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {file, true}, {dir.path(), false}, {dir / "missing", false}};
    for (const auto& [path, exists] : cases) EXPECT_EQ(XFileTools::Exists(path), exists) << path;
}

TEST(XFileTools, TextWritesReportFailureAsFalseAndALogWarning) {
    qvtest::TempDir dir;
    const std::string path = dir / "t.txt";
    EXPECT_TRUE(XFileTools::WriteAllText(path, "long first text"));
    // Shorter than the first text, so any leftover of it would show in the read below.
    EXPECT_TRUE(XFileTools::WriteAllText(path, "one"));
    EXPECT_TRUE(XFileTools::AppendAllText(path, "+two"));
    EXPECT_EQ(XFileTools::ReadAllText(path), "one+two");
    // Appending creates a file that is not there yet.
    EXPECT_TRUE(XFileTools::AppendAllText(dir / "new.txt", "x"));

    LogCapture log;
    // The parent folders do not exist and the writers do not create them, so both calls fail.
    const std::string bad = dir / "no/such/t.txt";
    EXPECT_FALSE(XFileTools::WriteAllText(bad, "x"));
    EXPECT_FALSE(XFileTools::AppendAllText(bad, "x"));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], std::make_pair(qv::LogType::Warning, "error Write " + bad));
    EXPECT_EQ(log.lines[1], std::make_pair(qv::LogType::Warning, "error WriteAppend " + bad));
    EXPECT_THROW(XFileTools::ReadAllText(dir / "missing"), Engine::IoError);
}

TEST(XFileTools, MoveTakesSideFilesAlongOnlyWhenAsked) {
    for (bool meta : {true, false}) {
        qvtest::TempDir dir;
        // Each file holds its own name, so the content shows where it came from. A side file can
        // have a side file of its own, and the switch covers both.
        for (const char* n : {"a", "a.meta", "a.meta.meta"}) dir.Write(n, n);
        XFileTools::Move(dir / "a", dir / "b", meta);
        EXPECT_EQ(qv::ReadTextFile(dir / "b"), "a");
        EXPECT_EQ(XFileTools::Exists(dir / "b.meta"), meta);
        EXPECT_EQ(XFileTools::Exists(dir / "b.meta.meta"), meta);
        EXPECT_EQ(XFileTools::Exists(dir / "a.meta"), !meta);
    }
}

TEST(XFileTools, MoveRefusesAndMoveExReplacesAnExistingDestination) {
    qvtest::TempDir dir;
    const std::string a = dir.Write("a", "A"), b = dir.Write("b", "B");
    // The refusal must come before anything is touched; both files keep their content.
    EXPECT_THROW(XFileTools::Move(a, b, false), Engine::IoError);
    EXPECT_EQ(qv::ReadTextFile(a), "A");
    EXPECT_EQ(qv::ReadTextFile(b), "B");
    XFileTools::MoveEx(a, b);
    EXPECT_EQ(qv::ReadTextFile(b), "A");
    EXPECT_FALSE(XFileTools::Exists(a));
    // Onto itself, by the same or another spelling of its path: the file stays.
    XFileTools::MoveEx(b, b);
    // This spelling differs as text but names the same file. Clearing the destination before
    // moving would lose the only copy.
    XFileTools::MoveEx(b, dir.path() + "/./b");
    EXPECT_EQ(qv::ReadTextFile(b), "A");
    // Missing sources do nothing.
    XFileTools::Move(dir / "missing", b, true);
    // The missing source has to be noticed before the destination is replaced, or b would be lost.
    XFileTools::MoveEx(dir / "missing", b);
    XFileTools::Copy(dir / "missing", b, true);
    EXPECT_EQ(qv::ReadTextFile(b), "A");
}

TEST(XFileTools, CreateDeleteAndCopyAreGuarded) {
    qvtest::TempDir dir;
    const std::string f = dir.Write("f", "kept");
    // Creating a file that exists leaves its content alone.
    XFileTools::Create(f);
    EXPECT_EQ(qv::ReadTextFile(f), "kept");
    XFileTools::Create(dir / "g");
    EXPECT_EQ(qv::ReadTextFile(dir / "g"), "");
    EXPECT_THROW(XFileTools::Copy(f, dir / "g", false), Engine::IoError);
    XFileTools::Copy(f, dir / "g", true);
    EXPECT_EQ(qv::ReadTextFile(dir / "g"), "kept");
    XFileTools::Delete(dir / "g");
    // The second call finds nothing to delete and does not raise.
    XFileTools::Delete(dir / "g");
    EXPECT_FALSE(XFileTools::Exists(dir / "g"));
}

TEST(XFileTools, ProjectPathsUnderTheDataPath) {
    // The data path is shared by the process, so it is saved here and put back at the end.
    const std::string saved = XFileTools::DataPath();
    XFileTools::SetDataPath("/proj/Assets");
    // "Assets" is both the end of the data path and the start of the project path, and it must
    // appear only once in the result.
    EXPECT_EQ(XFileTools::GetFileFullPath("Assets/ui/a.png"), "/proj/Assets/ui/a.png");
    EXPECT_EQ(XFileTools::GetFileRelativePath("/proj/Assets/ui/a.png"), "Assets/ui/a.png");
    EXPECT_EQ(XFileTools::GetFileFullPath(""), "");
    EXPECT_EQ(XFileTools::GetFileRelativePath(""), "");
    // This path is shorter than the project folder's, so there is no relative part to cut out.
    EXPECT_THROW(XFileTools::GetFileRelativePath("/pr"), Engine::IoError);
    XFileTools::SetDataPath(saved);
}

TEST(XFileTools, FolderPathDropsOnlyTheLastSegment) {
    qvtest::TempDir dir;
    // GetFolderPath returns the whole path in lower case, so the temporary folder's own name has
    // to be lowered before comparing.
    const std::string lower = qv::ToLowerAscii(dir.path());
    EXPECT_EQ(XFileTools::GetFolderPath(dir.Write("Data/Pack/pack.txt", "")), lower + "/data/pack");
    // The last segment "/a" also occurs earlier in the path: only the last one goes.
    EXPECT_EQ(XFileTools::GetFolderPath(dir.Write("a/ab/a", "")), lower + "/a/ab");
    EXPECT_EQ(XFileTools::GetFolderPath(dir / "missing.txt"), "");
}

TEST(XFileTools, Md5OfAMissingFileIsEmptyAndLogged) {
    qvtest::TempDir dir;
    // This is the well-known MD5 of "abc", in lower-case hex.
    EXPECT_EQ(XFileTools::GetMD5(dir.Write("f", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    LogCapture log;
    EXPECT_EQ(XFileTools::GetMD5(dir / "missing"), "");
    ASSERT_EQ(log.lines.size(), 1u);
    // A missing file is logged as a plain message and not as a warning, and the text names the
    // file.
    EXPECT_EQ(log.lines[0].first, qv::LogType::Log);
    EXPECT_NE(log.lines[0].second.find("missing"), std::string::npos);
}

}  // namespace
