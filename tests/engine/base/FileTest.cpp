/*
 * Exercises whole-file reads, appends, atomic replacement and atomic copying, with a temporary
 * folder for each test. EntryCount tells how many entries the folder holds afterwards, which
 * exposes a temporary file left behind by a write.
 */
#include "base/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/Error.h"
#include "support/TempDir.h"

namespace {

size_t EntryCount(const std::string& dir) {
    // A default-constructed directory_iterator is the end position, so the distance counts the
    // direct entries.
    return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(File, AtomicWriteReplacesWholeAndLeavesNothingBeside) {
    qvtest::TempDir dir;
    const std::string path = dir / "f.txt";
    qv::WriteTextFileAtomic(path, "a much longer first version");
    // Shorter than the first text, so a leftover tail of the old content would show.
    qv::WriteTextFileAtomic(path, "short");
    EXPECT_EQ(qv::ReadTextFile(path), "short");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
    qv::AppendFile(path, qv::AsBytes("+more"));
    EXPECT_EQ(qv::ReadTextFile(path), "short+more");
}

TEST(File, UncommittedWriteKeepsTheOldBytes) {
    qvtest::TempDir dir;
    const std::string path = dir.Write("f.txt", "old");
    {
        // The inner scope destroys f without a commit before the checks run.
        qv::AtomicFile f(path);
        f.Write(qv::AsBytes("new"));
    }
    EXPECT_EQ(qv::ReadTextFile(path), "old");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(File, FailuresNameThePath) {
    qvtest::TempDir dir;
    // The lambdas delay the calls until they run inside the try block below.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"missing", [&] { qv::ReadFile(dir / "missing"); }},
        {"directory", [&] { qv::ReadFile(dir.path()); }},
        {"no folder", [&] { qv::WriteTextFileAtomic(dir / "no/such/f", "x"); }},
        {"copy missing", [&] { qv::CopyFileAtomic(dir / "missing", dir / "x", true); }},
    };
    for (const auto& [what, run] : cases) {
        try {
            run();
            ADD_FAILURE() << what << " did not raise";
        } catch (const Engine::IoError& e) {
            EXPECT_NE(std::string(e.what()).find(dir.path()), std::string::npos) << what;
        }
    }
}

TEST(File, CopyRefusesAnExistingTargetUnlessAskedAndKeepsTheMode) {
    qvtest::TempDir dir;
    const std::string src = dir.Write("src", "new");
    ::chmod(src.c_str(), 0750);
    const std::string dst = dir.Write("dst", "old");
    EXPECT_THROW(qv::CopyFileAtomic(src, dst, false), Engine::IoError);
    EXPECT_EQ(qv::ReadTextFile(dst), "old");
    qv::CopyFileAtomic(src, dst, true);
    EXPECT_EQ(qv::ReadTextFile(dst), "new");
    qv::CopyFileAtomic(src, dir / "fresh", false);
    struct stat st {};
    ::stat((dir / "fresh").c_str(), &st);
    // The mask drops the file type bits, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    // These are src, dst and fresh; the refused copy may leave nothing.
    EXPECT_EQ(EntryCount(dir.path()), 3u);
}

}  // namespace
