// The packer as a program: its exit status and messages, and bytes that depend on input only.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PackWriter.h"
#include "base/DirWalk.h"
#include "base/File.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

int RunQvpack(const std::string& args, std::string* err = nullptr) {
    // Messages on the error stream are joined to standard output, so err receives both. The
    // arguments are pasted into the command line as they are, and the result is the exit status.
    return qvtest::RunProgram(std::string(QV_PACK_EXE) + " " + args + " 2>&1", err);
}

// Turns a folder into one string of relative paths and contents, so two trees compare with a
// single EXPECT_EQ. The root is cut from each path because the compared folders have different
// names, and the sort removes the order of the walk. Empty folders leave no trace.
std::string Tree(const std::string& root) {
    std::string all;
    std::vector<std::string> files;
    qv::WalkDir(root, {}, [&](const qv::DirEntry& e) {
        if (!e.isDir) files.push_back(e.path);
    });
    std::sort(files.begin(), files.end());
    for (auto& f : files) all += f.substr(root.size()) + "\n" + qv::ReadTextFile(f) + "\n";
    return all;
}

TEST(QvpackTest, BadUsageNamesTheFileAndTheReason) {
    qvtest::TempDir dir;
    std::string err;
    EXPECT_EQ(RunQvpack("--help", &err), 0);
    EXPECT_NE(err.find("usage: qvpack GAME OUT"), std::string::npos);
    EXPECT_EQ(RunQvpack(dir.path(), &err), 2);
    // The space inside "game " separates the two paths: / binds tighter than +, so this reads as
    // GAME, OUT and the option.
    EXPECT_EQ(RunQvpack(dir / "game " + dir / "out --fast", &err), 2);
    EXPECT_NE(err.find("--fast: unknown option"), std::string::npos);
    // Each step from here cures the previous complaint and leaves one new cause, so the message
    // checked can only come from that cause.
    dir.Write("game/Scripts/Agent.lua", "");
    EXPECT_EQ(RunQvpack(dir / "game " + dir / "out", &err), 2);
    EXPECT_NE(err.find("game/Scripts/Main.lua: missing"), std::string::npos);
    dir.Write("game/Scripts/Main.lua", "");
    dir.Write("game/game.json", "{\"languages\": ");
    EXPECT_EQ(RunQvpack(dir / "game " + dir / "out --loose", &err), 2);
    EXPECT_NE(err.find("game.json: "), std::string::npos);
    dir.Write("game/game.json", "{}");
    EXPECT_EQ(RunQvpack(dir / "game " + dir / "out", &err), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/package/S/s0"));
    // The stray = is on the second line, and the message must give that line.
    dir.Write("game/Scripts/Base/ui/panel.lua", "local x = \n  = 1");
    EXPECT_NE(RunQvpack(dir / "game " + dir / "out", &err), 0);
    EXPECT_NE(err.find("panel.lua:2:"), std::string::npos) << err;
}

TEST(QvpackTest, TheSameInputGivesTheSameBytes) {
    qvtest::TempDir dir;
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", "");
    dir.Write("game/Files/ui/a.txt", "alpha");
    dir.Write("game/Files/far/b.txt", "beta");
    dir.Write("game/Bundles/ui/panel/note.txt", "note");
    dir.Write("game/Bundles/ui/panel/Panel.json",
              R"({"name": "Panel", "components": [{"type": "Engine.Button"}]})");
    // The build time comes from game.json and not from the clock; the copy of it in the output is
    // checked below. "EN" comes back as "en" in the resource list's name.
    dir.Write("game/game.json",
              R"({"scramble": true, "remote": ["far/*"], "languages": ["cn", "EN"],
                  "buildTime": "20270101093000"})");
    qvpack::PackOptions options;
    qvpack::WritePackage(dir / "game", dir / "one", options);
    qvpack::WritePackage(dir / "game", dir / "two", options);
    // The two runs write to different folders, so a path or time that leaked into the output would
    // show up here.
    EXPECT_EQ(Tree(dir / "one"), Tree(dir / "two"));
    EXPECT_TRUE(std::filesystem::exists(dir / "one/server/ResList/en_astc"));
    EXPECT_TRUE(std::filesystem::exists(dir / "one/package/com_quendar_game"));
    EXPECT_EQ(qv::ReadTextFile(dir / "one/package/AssetOptimize/sssss"), "20270101093000");
    EXPECT_EQ(RunQvpack(dir / "game " + dir / "loose --loose"), 0);
    EXPECT_EQ(qv::ReadTextFile(dir / "loose/package/ui/a.txt"), "alpha");
}

}  // namespace
