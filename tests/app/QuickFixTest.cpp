// A broken update of the script pack: the launch fails, the desktop dialog offers the quick
// fix, the fix deletes the update and the relaunch runs the packaged game; three failures in a
// row give up. The boot scene is the one qvclient builds, in a windowed client.
#include <gtest/gtest.h>

#include <filesystem>

#include "PackWriter.h"
#include "base/Digest.h"
#include "base/File.h"
#include "base/Paths.h"
#include "core/GameManager.h"
#include "core/LuaHelper.h"
#include "core/PackKey.h"
#include "core/ScriptPackWriter.h"
#include "core/Timer.h"
#include "platform/GUIDialogWindow.h"
#include "platform/SDKManager.h"
#include "scene/Application.h"
#include "scene/World.h"
#include "support/TempDir.h"
#include "update/PackageFiles.h"
#include "update/ResListText.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace {

using namespace QVGame;

class QuickFixTest : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("game/Scripts/Agent.lua", "");
        dir.Write("game/Scripts/Main.lua", "launched = (launched or 0) + 1\n");
        qvpack::WritePackage(dir / "game", dir / "out", {});
        qv::Paths::SetPersistentData(dir / "data");
        qv::Paths::SetPackage(dir / "out/package");
        Engine::Application::Configure(false, Engine::Application::screenWidth(),
                                       Engine::Application::screenHeight(), dir / "out/package");
        ResourceFileBook::instance()->UseStorePaths(dir / "out/package", dir / "data/");
    }
    void TearDown() override {
        GUIDialogWindow::CloseDialog();
        Engine::World::Get().Clear();
        LuaHelper::instance().Destroy();
        UpdateSettings::Reset();
        PackageFiles::SetReader({});
        Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                       Engine::Application::screenHeight(), "");
        Engine::Application::Reset();
        qv::Paths::SetPackage("");
    }
    // A broken copy of the packaged s0, where the resource list says its update lives.
    void BreakTheUpdate() {
        auto packaged = qv::ReadFile(dir / "out/package/S/s0");
        ScriptPackWriter broken;
        broken.AddSource("Main", "error('broken update')", "Main.lua");
        const std::string md5Path = ResListText::Md5Path("s0", qv::Md5Hex(packaged), "0");
        std::filesystem::create_directories(
            std::filesystem::path(dir / ("data/" + md5Path)).parent_path());
        broken.Write(dir / ("data/" + md5Path), PackKey::Get());
    }
    void Boot() {
        auto* managers = new Engine::Node("GameManager");
        managers->AddComponent<Timer>();
        managers->AddComponent<SDKManager>();
        game = managers->AddComponent<GameManager>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::World::Get().Frame(0.1f);
    }
    qvtest::TempDir dir;
    GameManager* game = nullptr;
};

TEST_F(QuickFixTest, ABrokenUpdateIsFixedAndTheGameRuns) {
    BreakTheUpdate();
    Boot();
    Frames(1);
    EXPECT_EQ(game->launchStep(), ELaunchStep::LaunchLua);
    EXPECT_EQ(game->launchErrorTimes(), 1);
    ASSERT_NE(GUIDialogWindow::dialogWindow(), nullptr);
    GUIDialogWindow::dialogWindow()->Press(1);  // the quick fix
    Frames(8);                                  // the relaunch comes 0.5 s later
    EXPECT_EQ(game->launchStep(), ELaunchStep::Succeed);
    EXPECT_FALSE(game->launchFail());
    EXPECT_FALSE(Engine::Application::isQuitting());
}

TEST_F(QuickFixTest, TheThirdFailureGivesUp) {
    dir.Write("game/Scripts/Main.lua", "error('always broken')\n");
    qvpack::WritePackage(dir / "game", dir / "out", {});
    Boot();
    Frames(1);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(game->launchErrorTimes(), attempt);
        ASSERT_NE(GUIDialogWindow::dialogWindow(), nullptr);
        GUIDialogWindow::dialogWindow()->Press(1);
        Frames(8);
    }
    EXPECT_EQ(game->launchErrorTimes(), 3);
    ASSERT_NE(GUIDialogWindow::dialogWindow(), nullptr);  // the give-up dialog
    GUIDialogWindow::dialogWindow()->Press(1);
    EXPECT_TRUE(Engine::Application::isQuitting());
}

}  // namespace
