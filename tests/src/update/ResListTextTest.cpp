/*
 * Checks how one line of a resource list is judged: entry, ignored, invalid, or a number that
 * makes the parser throw. Both parse functions fill a Line owned by the caller, which is read only
 * after an entry.
 */
#include "update/ResListText.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace QVGame {
namespace {

TEST(ResListTextTest, LinesAreEntriesIgnoredOrInvalid) {
    using K = ResListText::Kind;
    struct Case {
        const char* line;
        K kind;
        const char* md5Path;
    };
    // The fourth field picks the path: '2' gives GameAssets/ab/abcdef, '0' gives S/abcdef_s0 from
    // the name s0_cn. A sixth field is tolerated, a lacking fifth is not.
    const Case cases[] = {
        {"{'ui/a.ab','abcdef','x','2','10'},", K::Entry, "GameAssets/ab/abcdef"},
        {"{'s0_cn','abcdef','x','0','10','extra'},", K::Entry, "S/abcdef_s0"},
        {"x", K::Ignored, ""},
        {"abcd", K::Invalid, ""},
        {"{'a','abcdef','x','2'},", K::Invalid, ""},
        {"{'a','../../etc','x','2','1'},", K::Invalid, ""},
        {"{'a','..','x','2','1'},", K::Invalid, ""},
        {"{'../a','abcdef','x','0','1'},", K::Invalid, ""},
        {"{'/abs','abcdef','x','2','1'},", K::Invalid, ""},
    };
    for (auto& c : cases) {
        ResListText::Line line;
        EXPECT_EQ(ResListText::Parse(c.line, line), c.kind) << c.line;
        if (c.kind == K::Entry) {
            EXPECT_EQ(line.md5Path, c.md5Path) << c.line;
        }
    }
    ResListText::Line line;
    EXPECT_EQ(ResListText::ParseLaunch("{{'a','abcdef','x','3','9'},", line), K::Entry);
    EXPECT_EQ(line.type, "3");
    EXPECT_EQ(ResListText::ParseLaunch("{'a','b','c'}", line), K::Invalid);
    // Number fields take plain digits only: an exponent or a sign throws instead of returning
    // Invalid.
    EXPECT_THROW(ResListText::Parse("{'a','abcdef','x','2','1e3'},", line), Engine::FormatError);
    EXPECT_THROW(ResListText::Parse("{'a','abcdef','x','-2','1'},", line), Engine::FormatError);
}

}  // namespace
}  // namespace QVGame
