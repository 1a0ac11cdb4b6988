// The sensitive-word filters: masking rules, protected ranges, and the lists they load.
#include <gtest/gtest.h>

#include "../resources/LoaderFixture.h"
#include "core/FilterEncryptUtil.h"
#include "core/FilterUtil.h"
#include "core/WordFilter.h"

namespace QVGame::test {
namespace {

TEST(WordFilterTest, MasksTheFirstListedWordAtEveryPositionOfTheUnmaskedText) {
    struct Case {
        const char* list;
        const char* text;
        std::vector<int> ranges;
        const char* filtered;
    };
    const Case cases[] = {
        {"ab\nabc", "abcd", {}, "**cd"},
        {"abc\nab", "abcd", {}, "***d"},
        {"ab\nbc", "abc", {}, "***"},
        {"  x y \r\n\r\n   \nz", "x y z xy", {}, "*** * xy"},
        {"\xF0\x9F\x98\x80",
         "a\xF0\x9F\x98\x80"
         "b",
         {},
         "a**b"},  // two UTF-16 units
        {"坏人", "好人坏人", {}, "好人**"},
        {"cd", "abcdcd", {3, 2}, "abcd**"},  // units 3 and 4 are kept
        {"cd", "cdcd", {3, 9}, "**cd"},      // a range past the end keeps the rest
        {"cd", "cdcd", {3}, "****"},         // an odd array filters everything
        {"bc", "abcd", {2, 1}, "abcd"},      // a word across a range is not found
    };
    for (const auto& c : cases) {
        WordFilter f;
        f.AddLines(c.list);
        EXPECT_EQ(f.FilterEx(c.text, c.ranges), c.filtered) << c.list << " / " << c.text;
        EXPECT_EQ(f.Contains(c.text), std::string(f.Filter(c.text)) != c.text) << c.text;
    }
}

class FilterUtilTest : public LoaderFixture {};

TEST_F(FilterUtilTest, BothListsLoadFromTheirZipsAndAWordAddedAtRunTimeCountsAfterALoad) {
    const std::string words = "bad\r\nworse\n";
    const std::string zip = dir / "filter.zip";
    {
        qv::ZipWriter w(zip, 6);
        w.AddBytes("filter.txt", qv::AsBytes(words), 0);
        w.Finish();
    }
    Game({{"filter.data", qv::ReadTextFile(zip)},
          {"secret.data", Encrypted(qv::Bytes(words.begin(), words.end()), "")}});
    EXPECT_EQ(FilterUtil::FilterString("bad and worse"), "*** and *****");
    EXPECT_TRUE(FilterUtil::ContainsInvalidChar("so bad"));

    FilterEncryptUtil::AddLine("and");  // before any load: ignored
    FilterEncryptUtil::LoadFirstWordDict("secret.data");
    FilterEncryptUtil::AddLine("  and ");
    EXPECT_EQ(FilterEncryptUtil::FilterString("bad and worse"), "*** *** *****");

    FilterUtil::LoadFirstWordDict("missing.data", "");
    EXPECT_EQ(ErrorsContaining("LoadAssetStringFromZip failed: missing.data-filter.txt"), 1);
    EXPECT_EQ(FilterUtil::FilterString("bad"), "bad");
}

}  // namespace
}  // namespace QVGame::test
