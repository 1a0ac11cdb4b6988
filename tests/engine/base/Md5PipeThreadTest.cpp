// The threaded MD5 against the plain one, across block edges, mid-stream digests and resets.
#include <gtest/gtest.h>

#include "base/Digest.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Md5Pipe.h"
#include "support/TempDir.h"

namespace qv {
namespace {

// Makes repeatable pseudo-random bytes: seed is a local copy that advances once per byte, and its
// top eight bits are kept. Unsigned overflow wraps, so equal arguments give equal data.
std::vector<uint8_t> Bytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    return out;
}

TEST(Md5PipeThreadTest, MatchesTheStreamForEveryLengthAndPieceSize) {
    constexpr size_t kMiB = size_t(1) << 20;
    struct Case {
        size_t length, piece;
    };
    // The lengths lie on and beside 1 MiB, then at 5.5 and 9 MiB. With length 0 the loop adds
    // nothing, so Hex is asked of an empty pipe.
    for (Case c : {Case{0, 1},
                   {1, 1},
                   {kMiB - 1, 4096},
                   {kMiB, kMiB},
                   {kMiB + 1, 10240},
                   {11 * kMiB / 2, 10240},
                   {9 * kMiB, 3 * kMiB + 7}}) {
        SCOPED_TRACE(testing::Message() << c.length << " in pieces of " << c.piece);
        const auto data = Bytes(c.length, uint32_t(c.length));
        Md5Pipe pipe;
        Md5Stream stream;
        for (size_t at = 0; at < data.size(); at += c.piece) {
            // The last piece may be short: 1 MiB + 1 bytes in pieces of 10240 end with one of
            // 4097.
            const ByteView piece(data.data() + at, std::min(c.piece, data.size() - at));
            pipe.Add(piece);
            stream.Add(piece);
            if (at == 0) {  // an early digest changes nothing
                EXPECT_EQ(pipe.Hex(), stream.Hex());
            }
        }
        EXPECT_EQ(pipe.Hex(), Md5Hex(data));
        EXPECT_EQ(pipe.Hex(), stream.Hex());
    }
}

TEST(Md5PipeThreadTest, ResetForgetsQueuedBlocksAndAFileComesFirst) {
    qvtest::TempDir dir;
    const auto head = Bytes(3 << 20, 1), tail = Bytes(100, 2);
    WriteFileAtomic(dir / "part", head);
    Md5Pipe pipe;
    // These 5 MiB are dropped by Reset, so the digest below must cover only head, read from the
    // file, and then tail.
    pipe.Add(Bytes(5 << 20, 3));
    pipe.Reset();
    pipe.AddFile(dir / "part");
    pipe.Add(tail);
    std::vector<uint8_t> whole = head;
    whole.insert(whole.end(), tail.begin(), tail.end());
    EXPECT_EQ(pipe.Hex(), Md5Hex(whole));
    EXPECT_THROW(pipe.AddFile(dir / "missing"), Engine::IoError);
}

}  // namespace
}  // namespace qv
