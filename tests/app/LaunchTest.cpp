// The client as a program on a package that qvpack wrote: it launches, prints, quits with the
// game's status, prefers an updated script pack, and gives up a headless launch it cannot fix.
#include <gtest/gtest.h>

#include <filesystem>

#include "PackWriter.h"
#include "core/PackKey.h"
#include "core/ScriptPackWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees the packages or data
// another one wrote.
class LaunchTest : public testing::Test {
protected:
    // Packs a two-script game into out/, where Client looks for out/package, so it has to run
    // before Client.
    void Game(const std::string& main) {
        dir.Write("game/Scripts/Agent.lua", "Agent = 'ready'\n");
        dir.Write("game/Scripts/Main.lua", main);
        qvpack::WritePackage(dir / "game", dir / "out", {});
    }
    // Fifty frames of 0.02 s give the game one second of its own time. Stderr is merged into out,
    // so the tests can search for errors there too.
    int Client(const std::string& extra, std::string* out) {
        return qvtest::RunProgram(std::string(QV_CLIENT_EXE) + " " + (dir / "out/package") +
                                      " --data " + (dir / "data") +
                                      " --headless --step 0.02 --frames 50 " + extra + " 2>&1",
                                  out);
    }
    qvtest::TempDir dir;
};

// Agent.lua has to run before Main.lua: the concatenation only prints "main sees ready" if Agent
// is already set.
TEST_F(LaunchTest, APackedGameRunsAndQuitsWithItsStatus) {
    Game("print('main sees ' .. Agent)\nEngine.Application.Quit(0)\n");
    std::string out;
    EXPECT_EQ(Client("", &out), 0) << out;
    EXPECT_NE(out.find("main sees ready"), std::string::npos) << out;
    EXPECT_NE(out.find("ELaunchStep.Succeed"), std::string::npos) << out;
}

TEST_F(LaunchTest, AnUpdatedScriptPackWinsOverThePackagedOne) {
    // This main never calls Quit, so the run ends at the frame limit, which also has to give
    // status 0.
    Game("print('from-the-package')\n");
    QVGame::ScriptPackWriter update;
    update.AddSource("Agent", "Agent = 'updated'", "Agent.lua");
    update.AddSource("Main", "print('main sees ' .. Agent)", "Main.lua");
    // The pack goes to S/s0 under the data folder, the same relative path as in the package. No
    // client has run yet, so the folder must be made first.
    std::filesystem::create_directories(dir / "data/S");
    update.Write(dir / "data/S/s0", QVGame::PackKey::Get());
    std::string out;
    EXPECT_EQ(Client("", &out), 0) << out;
    EXPECT_NE(out.find("main sees updated"), std::string::npos) << out;
    EXPECT_EQ(out.find("from-the-package"), std::string::npos) << out;
}

TEST_F(LaunchTest, AHeadlessLaunchThatFailsEndsWithStatusOne) {
    Game("error('broken main')\n");
    std::string out;
    EXPECT_EQ(Client("", &out), 1) << out;
    EXPECT_NE(out.find("broken main"), std::string::npos) << out;
}

// Runs on the unpacked game folder, so neither Game nor Client is used. Both folders hold a
// where.lua; without further arguments require finds the one in Base.
TEST_F(LaunchTest, LooseScriptsReadTheBranchBeforeTheTrunk) {
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua",
              "print('from ' .. require('where'))\nEngine.Application.Quit(0)\n");
    dir.Write("game/Scripts/Base/where.lua", "return 'trunk'");
    dir.Write("game/Scripts/Feature/where.lua", "return 'branch'");
    const std::string client = std::string(QV_CLIENT_EXE) + " --loose " + (dir / "game") +
                               " --data " + (dir / "data") + " --headless --step 0.02 --frames 20";
    std::string out;
    EXPECT_EQ(qvtest::RunProgram(client + " 2>&1", &out), 0) << out;
    EXPECT_NE(out.find("from trunk"), std::string::npos) << out;
    // The trailing words name the Feature folder, and its where.lua now hides the one in Base.
    EXPECT_EQ(qvtest::RunProgram(client + " lua 1280 720 Feature cn 2>&1", &out), 0) << out;
    EXPECT_NE(out.find("from branch"), std::string::npos) << out;
}

// Status 2 keeps a wrong command line apart from a launch that failed, which is 1. The first
// command also lacks a package folder, yet the bad number is what gets reported.
TEST_F(LaunchTest, BadUsageIsStatusTwo) {
    std::string out;
    EXPECT_EQ(qvtest::RunProgram(std::string(QV_CLIENT_EXE) + " --frames x 2>&1", &out), 2);
    EXPECT_NE(out.find("--frames: 'x' is not a whole number"), std::string::npos) << out;
    EXPECT_EQ(qvtest::RunProgram(std::string(QV_CLIENT_EXE) + " /no/such/folder 2>&1", &out), 2);
    EXPECT_NE(out.find("no such package folder"), std::string::npos) << out;
}

}  // namespace
