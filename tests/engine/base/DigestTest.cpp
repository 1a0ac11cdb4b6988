/*
 * Compares MD5, SHA-1 and HMAC-SHA1 results with published values written as lower-case hex. The
 * MD5 of a file is checked against the MD5 of the same bytes in memory, and a missing file must
 * raise an IoError.
 */
#include "base/Digest.h"

#include <gtest/gtest.h>

#include "base/Error.h"
#include "support/TempDir.h"

namespace {

struct Vector {
    const char* input;
    const char* md5;
};

// The test suite of RFC 1321.
const Vector kMd5[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Digest, Md5MatchesThePublishedVectorsInLowerCaseHex) {
    for (const auto& v : kMd5) EXPECT_EQ(qv::Md5Hex(qv::AsBytes(v.input)), v.md5) << v.input;
}

TEST(Digest, Md5OfAFileEqualsMd5OfItsBytesAndMissingFilesRaise) {
    qvtest::TempDir dir;
    // Larger than one read chunk, so the streaming path joins pieces.
    std::string big(200 * 1024 + 7, 'x');
    // The pattern repeats after 256 bytes, as 31 is odd. The 7 bytes past 200 KiB leave an
    // incomplete 64-byte MD5 block at the end.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31);
    const std::string path = dir.Write("big.bin", big);
    EXPECT_EQ(qv::Md5FileHex(path), qv::Md5Hex(qv::AsBytes(big)));
    EXPECT_THROW(qv::Md5FileHex(dir / "missing"), Engine::IoError);
}

TEST(Digest, Sha1AndHmacSha1MatchTheStandardVectors) {
    EXPECT_EQ(qv::Sha1Hex(qv::AsBytes("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(qv::Sha1Hex(qv::AsBytes("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // RFC 2202 cases 2 and 6 (a key longer than the block is hashed first); an empty key works.
    EXPECT_EQ(
        qv::ToHex(qv::HmacSha1(qv::AsBytes("Jefe"), qv::AsBytes("what do ya want for nothing?"))),
        "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // SHA-1 works on 64-byte blocks, so this 80-byte key is first hashed down to 20 bytes.
    const std::string longKey(80, '\xaa');
    EXPECT_EQ(qv::ToHex(qv::HmacSha1(qv::AsBytes(longKey),
                                     qv::AsBytes("Test Using Larger Than Block-Size Key - "
                                                 "Hash Key First"))),
              "aa4ae5e15272d00e95705637ce8a3b55ed402112");
    // Key and message are both empty. HMAC pads the key with zeros to a full block, so the result
    // is still well defined.
    EXPECT_EQ(qv::ToHex(qv::HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

}  // namespace
