/*
 * Checks the block cipher in its two forms: one on 32-bit words, which changes its argument, and
 * one on bytes, which returns a new buffer and stores the length with the data. Known vectors fix
 * the word form, while round trips over several sizes cover the padding of the byte form. Key
 * handling and wrong keys are tested separately.
 */
#include "core/XXTEA.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace {

using QVGame::XXTEA;
using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

Bytes Seq(size_t n, uint8_t start = 1) {
    Bytes b(n);
    // The cast lets values wrap at 256, so any length can be filled.
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(start + i);
    return b;
}

TEST(XXTEA, WordFormMatchesPublishedVectorsAndWorksInPlace) {
    struct Case {
        Words key, plain, cipher;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0}, {0x053704ab, 0x575d8c80}},
        {{0x08040201, 0x80402010, 0xf8fcfeff, 0x80c0e0f0}, {0, 0}, {0xe28be7d1, 0x8a7246c7}},
    };
    for (const auto& c : cases) {
        Words v = c.plain;
        EXPECT_EQ(XXTEA::Encrypt(v, c.key), c.cipher);
        // The call also overwrites v, and the decryption below works on that result.
        EXPECT_EQ(v, c.cipher);
        EXPECT_EQ(XXTEA::Decrypt(v, c.key), c.plain);
    }
    Words one{42};
    // A single word comes back unchanged, because the cipher needs at least two.
    EXPECT_EQ(XXTEA::Encrypt(one, {1, 2, 3, 4}), Words{42});
}

TEST(XXTEA, ByteFormCarriesTheLengthAndRoundTrips) {
    const Bytes key = Seq(16, 100);
    for (size_t n : {1, 4, 5, 8, 33}) {
        const Bytes plain = Seq(n);
        const Bytes cipher = XXTEA::Encrypt(plain, key);
        // The bytes are rounded up to whole words, plus one word for the length: n = 5 takes 2 + 1
        // words, or 12 bytes, and n = 33 takes 9 + 1 words, or 40 bytes.
        EXPECT_EQ(cipher.size(), 4 * ((n + 3) / 4 + 1)) << n;
        EXPECT_EQ(XXTEA::Decrypt(cipher, key), plain) << n;
    }
    EXPECT_TRUE(XXTEA::Encrypt(Bytes{}, key).empty());
    EXPECT_TRUE(XXTEA::Decrypt(Bytes{}, key).empty());
}

TEST(XXTEA, ShortKeysAreZeroFilledAndLongOnesCut) {
    const Bytes plain = Seq(10);
    Bytes padded = Seq(5, 7);
    padded.resize(16, 0);
    EXPECT_EQ(XXTEA::Encrypt(plain, Seq(5, 7)), XXTEA::Encrypt(plain, padded));
    EXPECT_EQ(XXTEA::Encrypt(plain, Seq(20, 7)), XXTEA::Encrypt(plain, Seq(16, 7)));
    EXPECT_EQ(XXTEA::Encrypt(plain, Bytes{}), XXTEA::Encrypt(plain, Bytes(16, 0)));
    const Words shortKey{1, 2};
    Words v{5, 6, 7};
    XXTEA::Encrypt(v, shortKey);
    EXPECT_EQ(shortKey, (Words{1, 2}));  // the caller's key is not filled up
}

TEST(XXTEA, AWrongKeyNeverReadsPastTheData) {
    const Bytes cipher = XXTEA::Encrypt(Seq(100), Seq(16));
    int raised = 0;
    for (uint8_t k = 0; k < 20; ++k) {
        try {
            // The real key is the bytes 1 to 16, so a key of sixteen equal bytes never matches it.
            const Bytes out = XXTEA::Decrypt(cipher, Bytes(16, k));
            EXPECT_LE(out.size(), cipher.size());
        } catch (const Engine::FormatError&) {
            ++raised;
        }
    }
    // Decrypting with a wrong key may still return bytes when the length word happens to fit, so
    // the test does not demand an error from all 20 keys.
    EXPECT_GT(raised, 15);  // a random length word is almost always too large
}

}  // namespace
