/*
 * Walks a small directory tree on disk and checks the order of the reports, the effect of symbolic
 * links and the error for a missing folder. Tree builds the folders anew for each test, and its
 * Walk turns the entries into paths relative to r, with a slash after directories. Index gives the
 * position of such a path, so that order can be checked without fixing the order of siblings.
 */
#include "base/DirWalk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/Error.h"
#include "support/TempDir.h"

namespace {

// r/f, r/x/g, r/x/y/h, r/z (empty).
struct Tree {
    // Must stay before r, whose initialiser uses it: members are initialised in the order of
    // declaration.
    qvtest::TempDir dir;
    std::string r = dir / "r";
    Tree() {
        dir.Write("r/f", "");
        dir.Write("r/x/g", "");
        dir.Write("r/x/y/h", "");
        std::filesystem::create_directories(r + "/z");
    }
    std::vector<std::string> Walk(qv::WalkOptions o) const {
        std::vector<std::string> out;
        qv::WalkDir(r, o, [&](const qv::DirEntry& e) {
            out.push_back(e.path.substr(r.size() + 1) + (e.isDir ? "/" : ""));
        });
        return out;
    }
};

// A string that is not found gives v.size(), so a missing left operand fails the EXPECT_LT checks.
size_t Index(const std::vector<std::string>& v, const std::string& s) {
    return size_t(std::find(v.begin(), v.end(), s) - v.begin());
}

TEST(DirWalk, DepthFirstReportsDirectoriesAfterTheirContent) {
    Tree t;
    const auto all = t.Walk({true, qv::WalkOrder::DepthFirst});
    ASSERT_EQ(all.size(), 6u);
    EXPECT_LT(Index(all, "x/y/h"), Index(all, "x/y/"));
    EXPECT_LT(Index(all, "x/y/"), Index(all, "x/"));
    EXPECT_LT(Index(all, "x/g"), Index(all, "x/"));
    const auto top = t.Walk({false, qv::WalkOrder::DepthFirst});
    EXPECT_EQ(top.size(), 3u);
}

TEST(DirWalk, BreadthFirstReportsLevelByLevel) {
    Tree t;
    const auto all = t.Walk({true, qv::WalkOrder::BreadthFirst});
    ASSERT_EQ(all.size(), 6u);
    for (const char* top : {"f", "x/", "z/"}) EXPECT_LT(Index(all, top), Index(all, "x/g"));
    EXPECT_LT(Index(all, "x/y/"), Index(all, "x/y/h"));
}

TEST(DirWalk, LinkCyclesEndAndLinkedDirectoriesAreEnteredOnce) {
    Tree t;
    ASSERT_EQ(::symlink("..", (t.r + "/x/up").c_str()), 0);  // x/up -> r
    ASSERT_EQ(::symlink("x", (t.r + "/alias").c_str()), 0);  // alias -> x
    for (auto order : {qv::WalkOrder::DepthFirst, qv::WalkOrder::BreadthFirst}) {
        const auto all = t.Walk({true, order});
        // Each file once, whether reached through x or through alias.
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const std::string& s) { return s.ends_with("/h"); }),
                  1);
        // With x/up and alias the tree holds eight names, so the bound leaves some room but stops
        // repeated rounds of the cycle.
        EXPECT_LT(all.size(), 12u);
    }
}

TEST(DirWalk, UnreadableDirectoryRaises) {
    Tree t;
    EXPECT_THROW(qv::WalkDir(t.dir / "missing", {}, [](const qv::DirEntry&) {}), Engine::IoError);
}

}  // namespace
