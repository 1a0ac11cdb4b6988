/*
 * Checks Base64 in both directions against known pairs, then over all byte values, and checks that
 * malformed text throws FormatError instead of decoding in part.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, coded] : cases) {
        EXPECT_EQ(qv::Base64Encode(qv::AsBytes(plain)), coded);
        EXPECT_EQ(qv::AsText(qv::Base64Decode(coded)), plain);
    }
    // Takes in zero and the bytes above 127. As 256 is 85 * 3 + 1, the text also ends in padding.
    const qv::Bytes all = [] {
        qv::Bytes b(256);
        for (int i = 0; i < 256; ++i) b[i] = uint8_t(i);
        return b;
    }();
    const std::string text = qv::Base64Encode(all);
    // At 344 characters the text is long enough to show any line wrapping.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(qv::Base64Decode(text), all);
}

TEST(Base64, RefusesMalformedText) {
    // In order: padding too short, a line break, a space, too much padding, text after padding,
    // and a character outside the alphabet.
    for (const char* bad : {"Zg=", "Zm9v\n", "Zm 9v", "Z===", "Zg==Zm8=", "Zm9*"})
        EXPECT_THROW(qv::Base64Decode(bad), Engine::FormatError) << bad;
}

}  // namespace
