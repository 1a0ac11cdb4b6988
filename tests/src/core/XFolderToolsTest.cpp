/*
 * Exercises the folder helpers against real directories under a temporary root, so that what each
 * call leaves on disk can be checked. The first test runs one directory tree through create,
 * delete and move in sequence, and later steps rely on what earlier ones left behind. The
 * traversal tests share a small tree whose runner passes any of the four walkers the same
 * arguments and gathers the reported paths relative to the tree's root. Expected lists therefore
 * show both which entries a walker reports and in which order.
 */
#include "core/XFolderTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/Error.h"
#include "base/Path.h"
#include "support/TempDir.h"

namespace {

using QVGame::XFolderTools;
namespace fs = std::filesystem;
using Traversal = void (*)(const std::string&, Engine::Callback<void(std::string)>, bool, bool);

TEST(XFolderTools, GuardedCreateDeleteAndMove) {
    qvtest::TempDir dir;
    const std::string deep = dir / "a/b/c";
    XFolderTools::CreateDirectory(deep);
    // Creating a folder that already exists must pass without an error.
    XFolderTools::CreateDirectory(deep);
    EXPECT_TRUE(XFolderTools::Exists(deep));
    EXPECT_FALSE(XFolderTools::Exists(dir.Write("file", "")));
    EXPECT_FALSE(XFolderTools::Exists(""));

    // Folder a still holds b/c, so a delete without the recursive flag is refused. Leaving the
    // flag out means the same as false.
    EXPECT_THROW(XFolderTools::DeleteDirectory(dir / "a"), Engine::IoError);
    EXPECT_THROW(XFolderTools::DeleteDirectory(dir / "a", false), Engine::IoError);
    XFolderTools::DeleteDirectory(deep);
    EXPECT_FALSE(XFolderTools::Exists(deep));

    fs::create_directories(dir / "target");
    // An existing target is refused even when it is empty. A move does not merge into it or nest
    // inside it.
    EXPECT_THROW(XFolderTools::MoveDirectory(dir / "a", dir / "target"), Engine::IoError);
    XFolderTools::MoveDirectory(dir / "a", dir / "moved");
    EXPECT_TRUE(XFolderTools::Exists(dir / "moved/b"));
    // A missing source is ignored without an error, and no target appears.
    XFolderTools::MoveDirectory(dir / "missing", dir / "x");
    EXPECT_FALSE(XFolderTools::Exists(dir / "x"));

    XFolderTools::DeleteDirectory(dir / "moved", true);
    XFolderTools::DeleteDirectory(dir / "missing", true);
    EXPECT_FALSE(XFolderTools::Exists(dir / "moved"));
}

TEST(XFolderTools, CheckNullFolderCountsAnyEntry) {
    qvtest::TempDir dir;
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "holder/sub");
    EXPECT_TRUE(XFolderTools::CheckNullFolder(dir / "missing"));
    EXPECT_TRUE(XFolderTools::CheckNullFolder(dir / "empty"));
    EXPECT_FALSE(XFolderTools::CheckNullFolder(dir / "holder"));
}

TEST(XFolderTools, GetFolderNameIsTheParentsLastSegment) {
    // The text after the last slash is dropped and the segment before it is the answer. So "a/b/"
    // gives "b", because its last segment is empty, and "c.txt" has no parent to name.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.txt", "b"}, {"/x/y", "x"}, {"c.txt", ""}, {"a/b/", "b"}};
    for (auto [path, name] : cases) EXPECT_EQ(XFolderTools::GetFolderName(path), name) << path;
}

// r/F.txt, r/x/g, r/x/y/h.
struct Tree {
    // Must stay declared before r, whose initializer uses it; members are initialized in
    // declaration order.
    qvtest::TempDir dir;
    std::string r = dir / "r";
    Tree() {
        dir.Write("r/F.txt", "");
        dir.Write("r/x/g", "");
        dir.Write("r/x/y/h", "");
    }
    std::vector<std::string> Run(Traversal t, bool traverse, bool lower) const {
        std::vector<std::string> out;
        // The walker reports paths that start with r. Cutting r.size() + 1 characters also removes
        // the slash, so r + "/x/y" becomes "x/y".
        t(
            r, [&](std::string p) { out.push_back(p.substr(r.size() + 1)); }, traverse, lower);
        return out;
    }
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(XFolderTools, TraversalsReportWhatTheySayInTheirOrder) {
    Tree t;
    using V = std::vector<std::string>;
    // Deepest first: x/y comes before x, while the EX form on the next line reports a parent
    // before its children.
    EXPECT_EQ(t.Run(XFolderTools::TraverseFolder, true, false), (V{"x/y", "x"}));
    EXPECT_EQ(t.Run(XFolderTools::TraverseFolderEX, true, false), (V{"x", "x/y"}));
    EXPECT_EQ(t.Run(XFolderTools::TraverseFolder, false, false), (V{"x"}));
    // Sorted because the order among files is not part of what is checked here.
    EXPECT_EQ(Sorted(t.Run(XFolderTools::TraverseFiles, true, false)),
              (V{"F.txt", "x/g", "x/y/h"}));
    EXPECT_EQ(t.Run(XFolderTools::TraverseFiles, false, false), (V{"F.txt"}));
    // The last argument lowercases the reported path: F.txt on disk arrives as f.txt.
    EXPECT_EQ(t.Run(XFolderTools::TraverseFilesEX, false, true), (V{"f.txt"}));
    const V ex = t.Run(XFolderTools::TraverseFilesEX, true, false);
    ASSERT_EQ(ex.size(), 3u);
    EXPECT_EQ(ex.back(), "x/y/h");  // level by level
}

TEST(XFolderTools, TraversalsSkipWithoutCallbackOrFolderAndEndOnLinkCycles) {
    Tree t;
    for (Traversal tr : {XFolderTools::TraverseFiles, XFolderTools::TraverseFolder,
                         XFolderTools::TraverseFilesEX, XFolderTools::TraverseFolderEX}) {
        tr(t.r, nullptr, true, false);
        int calls = 0;
        tr(
            t.dir / "missing", [&](std::string) { ++calls; }, true, false);
        EXPECT_EQ(calls, 0);
    }
    // Seen from r/x/y, "../.." is r itself, so a walker that followed the link would come back to
    // its start again and again.
    ASSERT_EQ(::symlink("../..", (t.r + "/x/y/loop").c_str()), 0);
    for (Traversal tr : {XFolderTools::TraverseFiles, XFolderTools::TraverseFilesEX}) {
        EXPECT_EQ(Sorted(t.Run(tr, true, false)),
                  (std::vector<std::string>{"F.txt", "x/g", "x/y/h"}));
    }
    // The link is reported as a folder but not entered, which gives three entries instead of an
    // endless walk.
    EXPECT_EQ(t.Run(XFolderTools::TraverseFolder, true, false).size(), 3u);  // x/y/loop, x/y, x
}

}  // namespace
