/*
 * Packs byte buffers in raw, zlib and gzip form and unpacks them again, checking the round trip,
 * the headers, the errors for cut or altered input, the output limit and the reported end of a
 * stream. Sample supplies repeatable input for the larger cases, and kWraps drives the tests that
 * run over all three forms.
 */
#include "base/Deflate.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace {

using qv::DeflateWrap;

const DeflateWrap kWraps[] = {DeflateWrap::Raw, DeflateWrap::Zlib, DeflateWrap::Gzip};

// The fixed start value gives the same bytes on each run. The mask leaves 64 possible values per
// byte, so the data varies but still compresses.
qv::Bytes Sample(size_t n) {
    qv::Bytes b(n);
    uint32_t x = 12345;
    for (auto& c : b) c = uint8_t((x = x * 1103515245 + 12345) >> 24 & 0x3f);
    return b;
}

TEST(Deflate, RoundTripsEveryWrapAndLevel) {
    for (DeflateWrap wrap : kWraps)
        for (int level : {-1, 0, 1, 9})
            for (size_t n : {0, 1, 100000}) {
                const qv::Bytes data = Sample(n);
                EXPECT_EQ(qv::Inflate(qv::Deflate(data, wrap, level), wrap), data)
                    << int(wrap) << " " << level << " " << n;
            }
}

TEST(Deflate, WrapsCarryTheirHeaders) {
    const qv::Bytes z = qv::Deflate(qv::AsBytes("x"), DeflateWrap::Zlib);
    EXPECT_EQ(z[0], 0x78);
    EXPECT_TRUE(qv::LooksLikeGzip(qv::Deflate(qv::AsBytes("x"), DeflateWrap::Gzip)));
    EXPECT_THROW(qv::Deflate(qv::AsBytes("x"), DeflateWrap::Raw, 10), Engine::ArgumentError);
}

TEST(Deflate, TruncatedOrDamagedInputRaises) {
    const qv::Bytes data = Sample(50000);
    for (DeflateWrap wrap : kWraps) {
        const qv::Bytes packed = qv::Deflate(data, wrap);
        // A cut to zero bytes must raise as well, rather than count as an empty result.
        for (size_t keep : {size_t(0), size_t(1), packed.size() / 2, packed.size() - 1}) {
            if (wrap == DeflateWrap::Raw && keep == packed.size() - 1) continue;  // no trailer
            qv::Bytes cut(packed.begin(), packed.begin() + keep);
            EXPECT_THROW(qv::Inflate(cut, wrap), Engine::FormatError) << int(wrap) << " " << keep;
        }
        // Wrapped streams check their checksum.
        if (wrap == DeflateWrap::Raw) continue;
        qv::Bytes bad = packed;
        // The last byte lies in the trailer: in zlib it is part of the Adler-32, in gzip part of
        // the length field.
        bad[bad.size() - 1] ^= 1;
        EXPECT_THROW(qv::Inflate(bad, wrap), Engine::FormatError) << int(wrap);
    }
    EXPECT_THROW(qv::Inflate(qv::AsBytes("not deflate data"), DeflateWrap::Zlib),
                 Engine::FormatError);
}

TEST(Deflate, OutputLimitStopsABombBeforeItGrows) {
    const qv::Bytes zeros(10 * 1024 * 1024, 0);
    const qv::Bytes packed = qv::Deflate(zeros, DeflateWrap::Gzip, 9);
    ASSERT_LT(packed.size(), 20000u);
    EXPECT_THROW(qv::Inflate(packed, DeflateWrap::Gzip, {.limit = 1024 * 1024}),
                 Engine::FormatError);
    // A limit equal to the exact output size still lets the data through.
    EXPECT_EQ(qv::Inflate(packed, DeflateWrap::Gzip, {.limit = zeros.size()}).size(), zeros.size());
}

TEST(Deflate, JoinsGzipMembersAndReportsWhereARawStreamEnds) {
    qv::Bytes two = qv::Deflate(qv::AsBytes("ab"), DeflateWrap::Gzip);
    const qv::Bytes second = qv::Deflate(qv::AsBytes("cd"), DeflateWrap::Gzip);
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_EQ(qv::AsText(qv::Inflate(two, DeflateWrap::Gzip)), "abcd");

    qv::Bytes raw = qv::Deflate(qv::AsBytes("hello"), DeflateWrap::Raw);
    const size_t end = raw.size();
    // One stray byte after the final block: inflating stops before it, and consumed tells a caller
    // where the following data begins.
    raw.push_back(0xee);
    size_t consumed = 0;
    EXPECT_EQ(qv::AsText(qv::Inflate(raw, DeflateWrap::Raw, {.consumed = &consumed})), "hello");
    EXPECT_EQ(consumed, end);
}

}  // namespace
