/*
 * Exercises compression and zip handling, both in memory and on disk. MakeZip and Names use the
 * base reader and writer directly, so archives are built and inspected without the functions under
 * test. Failure has two forms: damaged data given to the stream functions or to UnZipByBuffer
 * throws a FormatError, while the functions that work on files return false. Each disk test works
 * in a temporary directory of its own.
 */
#include "update/ZipUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Deflate.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/ZipReader.h"
#include "base/ZipWriter.h"
#include "support/TempDir.h"

namespace {

using QVGame::ZipUtil;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Writes a zip of (name, content) entries; a name ending in "/" is a directory.
std::string MakeZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
    // Entries are written in the order given, which the lookup tests rely on when two of them
    // share a file name.
    qv::ZipWriter w(path, 6);
    for (const auto& [name, text] : entries) w.AddBytes(name, qv::AsBytes(text), 0);
    // The archive must be finished before the path is returned, because callers read the file at
    // once.
    w.Finish();
    return path;
}

std::vector<std::string> Names(const std::string& zip) {
    qv::ZipReader r(zip);
    std::vector<std::string> out;
    for (size_t i = 0; i < r.Count(); ++i) out.push_back(r.Entry(i).name);
    // Sorted, so that comparisons do not depend on the order in which a folder was walked.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ZipUtil, StreamsRoundTripAndDamageRaises) {
    // The empty text matters: it must still give a stream with a header, as z[0] is read below,
    // and come back empty.
    for (const std::string& text : std::vector<std::string>{"", "x", std::string(70000, 'k')}) {
        const Bytes gz = ZipUtil::Compress_GZip(B(text));
        EXPECT_TRUE(qv::LooksLikeGzip(gz));
        EXPECT_EQ(ZipUtil::Decompress_GZip(gz), B(text));
        const Bytes z = ZipUtil::Compress_Deflate(B(text));
        // 0x78 is the usual first byte of a zlib header, so the result is a zlib stream and not
        // raw deflate data.
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(ZipUtil::Decompress_Deflate(z), B(text));
    }
    const Bytes z = ZipUtil::Compress_Deflate(B(std::string(5000, 'k')));
    // A zlib stream ends with a 4-byte checksum, so cutting 8 bytes takes that and the end of the
    // compressed data.
    EXPECT_THROW(ZipUtil::Decompress_Deflate(Bytes(z.begin(), z.end() - 8)), Engine::FormatError);
    EXPECT_THROW(ZipUtil::Decompress_GZip(B("plain")), Engine::FormatError);
}

TEST(ZipUtil, UnZipByBufferFindsEntriesByFileName) {
    qvtest::TempDir dir;
    const Bytes zip = qv::ReadFile(MakeZip(
        dir / "a.zip", {{"d/", ""}, {"x/a.txt", "first"}, {"y/a.txt", "second"}, {"b", "B"}}));
    EXPECT_TRUE(ZipUtil::UnZipByBuffer(zip, "").empty());  // the first entry is a directory
    // Only the last part of the path is compared, and the first match wins: x/a.txt is found,
    // y/a.txt is not reached.
    EXPECT_EQ(ZipUtil::UnZipByBuffer(zip, "a.txt"), B("first"));
    EXPECT_EQ(ZipUtil::UnZipByBuffer(zip, "b"), B("B"));
    // An unknown name gives an empty result without an exception, so a caller cannot tell it from
    // an entry that is empty.
    EXPECT_TRUE(ZipUtil::UnZipByBuffer(zip, "none").empty());
    EXPECT_TRUE(ZipUtil::UnZipByBuffer({}, "a.txt").empty());
    EXPECT_THROW(ZipUtil::UnZipByBuffer(B("not a zip, but long enough to be read"), ""),
                 Engine::FormatError);
}

TEST(ZipUtil, UnZipDataToDictKeepsTheFirstOfAKey) {
    qvtest::TempDir dir;
    const Bytes zip = qv::ReadFile(MakeZip(dir / "a.zip", {{"d/", ""}, {"d/k", "new"}}));
    // The key is there before the call, so the entry from the archive must lose to it.
    std::map<std::string, Bytes> map{{"d/k", B("old")}};
    std::vector<std::string> errors;
    const int id = qv::AddLogHandler(
        [&](const std::string& m, const std::string&, qv::LogType t) {
            if (t == qv::LogType::Error) errors.push_back(m);
        },
        false);
    // A key that is already there is logged as an error and skipped, but the call still returns
    // true. The directory entry is stored too, with no bytes.
    EXPECT_TRUE(ZipUtil::UnZipDataToDict(zip, map));
    EXPECT_FALSE(ZipUtil::UnZipDataToDict(B("garbage garbage garbage garbage"), map));
    // The handler holds a reference to the local errors, so it is removed before that goes out of
    // scope.
    qv::RemoveLogHandler(id);
    EXPECT_EQ(map, (std::map<std::string, Bytes>{{"d/", {}}, {"d/k", B("old")}}));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "dataMap has already contains the key d/k, skip");
    EXPECT_FALSE(ZipUtil::UnZipDataToDict({}, map));
}

TEST(ZipUtil, UnZipReplacesFilesWholeAndDefaultsToTheArchivesFolder) {
    qvtest::TempDir dir;
    const std::string zip = MakeZip(dir / "p.zip", {{"sub/", ""}, {"sub/f.txt", "new"}});
    // The old content is longer than the new, so a file written over without being cut to length
    // would keep a visible tail.
    dir.Write("out/sub/f.txt", "a much longer old content");
    EXPECT_TRUE(ZipUtil::UnZip(zip, dir / "out"));
    EXPECT_EQ(qv::ReadTextFile(dir / "out/sub/f.txt"), "new");
    EXPECT_TRUE(ZipUtil::UnZip(zip, ""));
    EXPECT_EQ(qv::ReadTextFile(dir / "sub/f.txt"), "new");
    EXPECT_FALSE(ZipUtil::UnZip(dir / "missing.zip", dir / "out"));
    EXPECT_FALSE(ZipUtil::UnZip("", dir / "out"));
}

TEST(ZipUtil, UnZipRefusesEntriesThatLeaveTheFolder) {
    // Four ways out: a parent step, an absolute path, a climb hidden behind a folder, and a
    // backslash as separator.
    for (const char* evil : {"../evil.txt", "/tmp/evil.txt", "a/../../evil.txt", "..\\evil.txt"}) {
        qvtest::TempDir dir;
        const std::string zip = MakeZip(dir / "e.zip", {{evil, "x"}});
        // The target lies two levels down, so an entry that climbs one level would land in
        // out/evil.txt, still inside the temporary directory, where the next line looks for it.
        EXPECT_FALSE(ZipUtil::UnZip(zip, dir / "out/in")) << evil;
        EXPECT_FALSE(fs::exists(dir / "out/evil.txt")) << evil;
        EXPECT_FALSE(fs::exists("/tmp/evil.txt")) << evil;
    }
}

TEST(ZipUtil, UnZipInThreadReportsProgressAndResult) {
    qvtest::TempDir dir;
    const std::string zip =
        MakeZip(dir / "p.zip", {{"d/", ""}, {"d/a", std::string(3000, 'a')}, {"b", "b"}});
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::vector<std::string> results;
    auto onProgress = [&](int64_t c, int64_t t) { progress.push_back({c, t}); };
    auto onResult = [&](std::string r) { results.push_back(r); };

    // Both callbacks have run by the time the call returns, so the vectors are read without
    // waiting.
    EXPECT_TRUE(ZipUtil::UnZipInThread(zip, dir / "out", onProgress, onResult));
    ASSERT_EQ(progress.size(), 3u);  // two files, then once more at the end
    EXPECT_EQ(progress[1], progress[2]);
    EXPECT_GT(progress[1].first, progress[0].first);
    // Even at the end the count stays below the total: it adds up the compressed data, while the
    // total is the archive's length with its headers and directory.
    EXPECT_LT(progress[2].first, progress[2].second);
    EXPECT_EQ(progress[2].second, int64_t(fs::file_size(zip)));
    // An empty string reports success; on failure the same callback gets the message, again just
    // once.
    EXPECT_EQ(results, std::vector<std::string>{""});

    progress.clear();
    results.clear();
    EXPECT_FALSE(ZipUtil::UnZipInThread(dir / "missing.zip", dir / "out", onProgress, onResult));
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(results, std::vector<std::string>{"No file exists at " + dir / "missing.zip"});

    results.clear();
    const std::string evil = MakeZip(dir / "e.zip", {{"../x", "x"}});
    // The progress callback may be null.
    EXPECT_FALSE(ZipUtil::UnZipInThread(evil, dir / "out", nullptr, onResult));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find("../x"), std::string::npos);
}

TEST(ZipUtil, ZipFolderNamesEntriesRelativelyAndUnZipTakesThemBack) {
    qvtest::TempDir dir;
    dir.Write("pics/a/b.png", "png");
    dir.Write("pics/top.txt", "top");
    dir.Write("pics/old.zip", "an older archive inside the folder");
    const std::string out = dir / "pics/old.zip";
    // The output lies inside the packed folder and an older archive is already there. Neither may
    // end up in the new one, as the names below show.
    EXPECT_TRUE(ZipUtil::ZipFolder(dir / "pics", out, 6));
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a/b.png", "top.txt"}));
    EXPECT_TRUE(ZipUtil::UnZip(out, dir / "copy"));
    EXPECT_EQ(qv::ReadTextFile(dir / "copy/a/b.png"), "png");
    // A trailing slash must not change the entry names. As the output is elsewhere this time,
    // old.zip is an ordinary file and is packed too.
    EXPECT_TRUE(ZipUtil::ZipFolder(dir / "pics/", dir / "slash.zip", 0));
    EXPECT_EQ(Names(dir / "slash.zip"),
              (std::vector<std::string>{"a/b.png", "old.zip", "top.txt"}));
    fs::create_directories(dir / "empty");
    // An empty folder is no failure: it gives a readable archive without entries.
    EXPECT_TRUE(ZipUtil::ZipFolder(dir / "empty", dir / "empty.zip", 6));
    EXPECT_TRUE(Names(dir / "empty.zip").empty());
}

TEST(ZipUtil, ZipRefusalsDestroyNothing) {
    qvtest::TempDir dir;
    const std::string file = dir.Write("in/f.txt", "content");
    const std::string old = dir.Write("old.zip", "old");
    // Most cases aim at an existing file, so opening the output before the arguments are checked
    // would show as lost content. "/in/./f.txt" is a second spelling of the input, which comparing
    // the two paths as text would not catch.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"folder level 10", [&] { return ZipUtil::ZipFolder(dir / "in", old, 10); }},
        {"folder level -1", [&] { return ZipUtil::ZipFolder(dir / "in", old, -1); }},
        {"file level 10", [&] { return ZipUtil::ZipFile(file, old, 10); }},
        {"folder onto itself", [&] { return ZipUtil::ZipFolder(dir / "in", dir / "in", 6); }},
        {"file onto itself", [&] { return ZipUtil::ZipFile(file, dir.path() + "/in/./f.txt", 6); }},
        {"missing folder", [&] { return ZipUtil::ZipFolder(dir / "none", old, 6); }},
        {"missing file", [&] { return ZipUtil::ZipFile(dir / "none", old, 6); }},
        {"no output", [&] { return ZipUtil::ZipFile(file, "", 6); }},
    };
    for (const auto& [what, run] : cases) {
        // Both files are read again after each refusal, so the case that did the damage is the one
        // named.
        EXPECT_FALSE(run()) << what;
        EXPECT_EQ(qv::ReadTextFile(old), "old") << what;
        EXPECT_EQ(qv::ReadTextFile(file), "content") << what;
    }
    // With valid arguments the same existing output is replaced. 9 is the highest level accepted,
    // as 10 was refused above.
    EXPECT_TRUE(ZipUtil::ZipFile(file, old, 9));
    // The entry has the bare file name, without the folder "in".
    EXPECT_EQ(Names(old), std::vector<std::string>{"f.txt"});
    EXPECT_EQ(ZipUtil::UnZipByBuffer(qv::ReadFile(old), "f.txt"), B("content"));
}

}  // namespace
