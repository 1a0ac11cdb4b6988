/*
 * Checks the cleaning of relative paths, the test for paths that are already clean, the join to a
 * root, and the slash and lower-case helpers. Cleaning gives no value when a path is absolute,
 * names a drive, climbs above its start or holds a NUL byte.
 */
#include "base/Path.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace {

TEST(Path, CleanRelativePathKeepsEverythingInsideItsRoot) {
    const std::pair<const char*, const char*> inside[] = {
        {"a/b.txt", "a/b.txt"}, {"a\\b.txt", "a/b.txt"},
        {"./a//b/", "a/b"},     {"a/../b", "b"},
        {"a/..", ""},           {"", ""},
        {"..a/b..", "..a/b.."},
    };
    for (auto [in, out] : inside) {
        auto clean = qv::CleanRelativePath(in);
        ASSERT_TRUE(clean) << in;
        EXPECT_EQ(*clean, out) << in;
    }
    for (const char* outside :
         {"/etc/passwd", "\\x", "C:/x", "c:x", "..", "../x", "a/../../x", "a\\..\\..\\x"})
        EXPECT_FALSE(qv::CleanRelativePath(outside)) << outside;
    // The explicit length keeps the NUL inside the view; a plain literal would end at a.
    EXPECT_FALSE(qv::CleanRelativePath(std::string_view("a\0b", 3)));
}

TEST(Path, IsCleanRelativePathAgreesWithCleaning) {
    // Clean means: cleaning returns it unchanged and it is not the root itself.
    for (const char* in : {"a/b.txt", "a\\b.txt", "./a//b/", "a/../b", "a/..", "", "..a/b..", "a",
                           "a/.b", "a/b/", "/etc/passwd", "C:/x", "..", "a/./b", ".", "a//b"}) {
        auto clean = qv::CleanRelativePath(in);
        // For example, a/../b cleans to b, which differs from the input, so it does not count as
        // clean.
        EXPECT_EQ(qv::IsCleanRelativePath(in), clean && !clean->empty() && *clean == in) << in;
    }
    EXPECT_FALSE(qv::IsCleanRelativePath(std::string_view("a\0b", 3)));
}

TEST(Path, SafeJoinRaisesForPathsThatLeave) {
    EXPECT_EQ(qv::SafeJoin("/r", "a/b"), "/r/a/b");
    EXPECT_EQ(qv::SafeJoin("/r/", "a"), "/r/a");
    EXPECT_EQ(qv::SafeJoin("/r", "a/.."), "/r");
    EXPECT_THROW(qv::SafeJoin("/r", "../r2/x"), Engine::ArgumentError);
}

TEST(Path, SlashAndLowerTouchOnlyWhatTheySay) {
    EXPECT_EQ(qv::ToSlash("a\\B\\c"), "a/B/c");
    // Ä lies outside ASCII and must keep its bytes.
    EXPECT_EQ(qv::ToLowerAscii("A/Ä.PNG"), "a/Ä.png");
}

}  // namespace
