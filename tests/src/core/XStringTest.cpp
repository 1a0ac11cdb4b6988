/*
 * Checks the character substitution behind names and strings, where applying the same call twice
 * gives the text back under the default keys. The keys are static state, so the fixture restores
 * the defaults after each test.
 */
#include "core/XString.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace {

using QVGame::XString;

class XStringTest : public testing::Test {
protected:
    void TearDown() override { XString::ResetKeys(); }
};

TEST_F(XStringTest, DefaultKeysAreTheirOwnInverse) {
    const std::string texts[] = {"PlayerName_01", "hero", "Zz_", "a1!é"};
    for (const auto& t : texts) {
        EXPECT_EQ(XString::Name(XString::Name(t)), t) << t;
        EXPECT_EQ(XString::String(XString::String(t)), t) << t;
    }
    EXPECT_NE(XString::Name("hero"), "hero");
    EXPECT_NE(XString::String("hero!"), "hero!");
    // Neither key holds white space; the name key holds no digits.
    EXPECT_EQ(XString::String("   "), "   ");
    EXPECT_EQ(XString::Name("0123 456789"), "0123 456789");
    EXPECT_EQ(XString::String(""), "");
}

TEST_F(XStringTest, KeysPairFromBothEndsAndLaterDuplicatesWin) {
    // Position i maps to position n-1-i: with five characters a (0) meets e (4), b (1) meets d (3)
    // and c (2) meets itself. Characters outside the key, such as f and é, pass unchanged.
    XString::SetKeys("abcde", "abcb");
    // a<->e, b<->d, c stays.
    EXPECT_EQ(XString::Name("abcdefé"), "edcbafé");
    // a->b, b->c then b->a (the later occurrence), c->b.
    EXPECT_EQ(XString::String("abc"), "bab");
    XString::ResetKeys();
    EXPECT_NE(XString::Name("abcde"), "edcba");
}

TEST_F(XStringTest, CharactersWithoutAnEntryRaise) {
    // The first sample is code 255, just past the last accepted code, 254. The last two are broken
    // UTF-8: a byte that cannot occur and a lead byte without its follower.
    for (const char* bad : {"\xc3\xbf", "a\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\xff", "\xc3"}) {
        EXPECT_THROW(XString::Name(bad), Engine::ArgumentError) << bad;
        EXPECT_THROW(XString::String(bad), Engine::ArgumentError) << bad;
    }
    EXPECT_EQ(XString::Name("\xc3\xbe"), XString::Name("\xc3\xbe"));  // code 254 has an entry
    const std::string before = XString::Name("hero");
    // The first key holds code 255 and is refused before the valid second key can take effect.
    EXPECT_THROW(XString::SetKeys("ab\xc3\xbf", "x"), Engine::ArgumentError);
    EXPECT_EQ(XString::Name("hero"), before);  // the refused keys changed nothing
}

TEST_F(XStringTest, GenKeyIsAnEmptySlot) {
    EXPECT_EQ(XString::GenKey("anything"), "");
    XString::GenKey();
}

}  // namespace
