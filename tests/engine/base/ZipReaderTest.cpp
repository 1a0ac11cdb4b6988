/*
 * Writes small archives with ZipWriter and reads them back with ZipReader, from memory and from
 * disk. TwoEntries makes the reference archive, and the test for damage patches header fields in
 * copies of it, which EndRecord and FirstCentral locate. The last test checks that a writer which
 * is refused, fails or is dropped leaves the old target file as it was.
 */
#include "base/ZipReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "base/Error.h"
#include "base/File.h"
#include "base/ZipWriter.h"
#include "support/TempDir.h"

namespace {

// An archive of two entries written by our writer, as bytes.
qv::Bytes TwoEntries(const qvtest::TempDir& dir, int level) {
    const std::string path = dir / "two.zip";
    qv::ZipWriter w(path, level);
    w.AddBytes("a/one.txt", qv::AsBytes(std::string(5000, 'a')), 0);
    w.AddBytes("dir/", {}, 0);
    // Must come before the read, as the archive reaches its path only through Finish.
    w.Finish();
    return qv::ReadFile(path);
}

// The bytes are copied in host order, so the host must be little-endian like the zip fields. Using
// memcpy also allows offsets that are not aligned.
uint32_t Get32(const qv::Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void Put32(qv::Bytes& b, size_t at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
void Put16(qv::Bytes& b, size_t at, uint16_t v) {
    std::memcpy(b.data() + at, &v, 2);
}

// Offsets in an archive without comment: the end record, then the first central record.
size_t EndRecord(const qv::Bytes& b) {
    // Without a comment the end record is exactly 22 bytes long.
    return b.size() - 22;
}
size_t FirstCentral(const qv::Bytes& b) {
    // Offset 16 of the end record holds the start of the central directory.
    return Get32(b, EndRecord(b) + 16);
}

TEST(ZipReader, ReadsWhatTheWriterWrote) {
    qvtest::TempDir dir;
    for (int level : {0, 6}) {
        const qv::Bytes bytes = TwoEntries(dir, level);
        qv::ZipReader zip{qv::ByteView(bytes)};
        ASSERT_EQ(zip.Count(), 2u);
        EXPECT_EQ(zip.Entry(0).name, "a/one.txt");
        EXPECT_EQ(zip.Entry(0).size, 5000u);
        EXPECT_FALSE(zip.Entry(0).isDir);
        EXPECT_TRUE(zip.Entry(1).isDir);
        EXPECT_EQ(qv::AsText(zip.Read(0)), std::string(5000, 'a'));
        EXPECT_TRUE(zip.Read(1).empty());
        size_t pieces = 0;
        // Counts only the pieces within the limit: 5000 bytes make four of 1024 and one of 904.
        zip.Read(0, 1024, [&](qv::ByteView b) { pieces += b.size() <= 1024; });
        EXPECT_EQ(pieces, 5u);
        EXPECT_THROW(zip.Entry(2), Engine::ArgumentError);
    }
}

TEST(ZipReader, EmptyArchiveAndFiles) {
    qvtest::TempDir dir;
    {
        qv::ZipWriter w(dir / "empty.zip", 6);
        w.Finish();
    }
    EXPECT_EQ(qv::ZipReader(dir / "empty.zip").Count(), 0u);
    EXPECT_THROW(qv::ZipReader(dir / "missing.zip"), Engine::IoError);
    EXPECT_THROW(qv::ZipReader(dir.Write("text.zip", "not a zip at all, but long enough to look")),
                 Engine::FormatError);
}

// Each forgery claims sizes or counts that the bytes do not hold; every one must raise a
// format error at open or read, and none may allocate what it claims.
TEST(ZipReader, DamagedArchivesRaise) {
    qvtest::TempDir dir;
    const qv::Bytes good = TwoEntries(dir, 6);
    // In a central record, offset 16 holds the CRC, 20 the compressed size and 24 the uncompressed
    // size.
    const std::pair<const char*, std::function<void(qv::Bytes&)>> forgeries[] = {
        {"truncated", [](qv::Bytes& b) { b.resize(b.size() / 2); }},
        {"huge size", [](qv::Bytes& b) { Put32(b, FirstCentral(b) + 24, 0xfffffff0); }},
        {"small size", [](qv::Bytes& b) { Put32(b, FirstCentral(b) + 24, 10); }},
        {"huge compressed size", [](qv::Bytes& b) { Put32(b, FirstCentral(b) + 20, 0xfffffff0); }},
        {"entry count",
         [](qv::Bytes& b) {
             // The entry counts for this disk and for the whole archive are forged alike, so they
             // agree with each other but not with the two records present.
             Put16(b, EndRecord(b) + 8, 0xffff);
             Put16(b, EndRecord(b) + 10, 0xffff);
         }},
        {"data", [](qv::Bytes& b) { b[40] ^= 0xff; }},
        {"checksum", [](qv::Bytes& b) { Put32(b, FirstCentral(b) + 16, 0); }},
    };
    for (const auto& [what, forge] : forgeries) {
        qv::Bytes bad = good;
        forge(bad);
        EXPECT_THROW(
            {
                qv::ZipReader zip{qv::ByteView(bad)};
                for (size_t i = 0; i < zip.Count(); ++i) zip.Read(i);
            },
            Engine::FormatError)
            << what;
    }
}

TEST(ZipWriter, BadLevelOrFailureLeavesTheTargetAlone) {
    qvtest::TempDir dir;
    const std::string target = dir.Write("old.zip", "old bytes");
    EXPECT_THROW(qv::ZipWriter(target, 10), Engine::ArgumentError);
    // Unlike Deflate, the writer does not accept -1 as a level.
    EXPECT_THROW(qv::ZipWriter(target, -1), Engine::ArgumentError);
    {
        qv::ZipWriter w(target, 6);
        w.AddFile("gone.txt", dir.Write("gone.txt", "x"), 0);
        // A file passed to AddFile must exist until Finish, which raises here because it is gone.
        std::filesystem::remove(dir / "gone.txt");
        EXPECT_ANY_THROW(w.Finish());
    }
    {
        qv::ZipWriter dropped(target, 6);  // never finished
        dropped.AddBytes("x", qv::AsBytes("x"), 0);
    }
    EXPECT_EQ(qv::ReadTextFile(target), "old bytes");
    // Only old.zip may remain: gone.txt was removed above, and neither writer may leave a
    // temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
