// In-place restarts: each VM leaves listeners, timers and patches behind, and the next one
// starts clean. The live heap stays flat once the first restarts have warmed the caches.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PackWriter.h"
#include "base/Paths.h"
#include "core/ConsoleWindow.h"
#include "core/Dispatcher.h"
#include "core/GameManager.h"
#include "core/LuaHelper.h"
#include "core/Timer.h"
#include "platform/SDKManager.h"
#include "scene/Application.h"
#include "scene/World.h"
#include "support/TempDir.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace {

using namespace QVGame;

// The console thread drains the log queue every 50 ms: let it, so that the figure holds no
// messages in flight.
size_t LiveHeap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return size_t(Engine::Application::liveHeapBytes());
}

// Each run counts itself, leaves a listener, a patch and an update callback behind, and asks
// for the next restart from its update callback.
constexpr const char* kMain = R"(
runs = (runs or 0) + 1
Dispatcher.Instance:AddListener(5, function(m) end)
hotpatch(XStringTools, "StringToMD5", function(s) return "patched" end)
local frames = 0
GameManager.instance:RegisterLuaUpdateCallbacks(function(dt, t)
    frames = frames + 1
    if frames == 2 then GameManager.instance:RestartGame() end
end, nil)
)";

TEST(RestartTest, TwoHundredRestartsLeaveNothingBehind) {
    qvtest::TempDir dir;
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", kMain);
    qvpack::WritePackage(dir / "game", dir / "out", {});
    qv::Paths::SetPersistentData(dir / "data");
    qv::Paths::SetPackage(dir / "out/package");
    Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                   Engine::Application::screenHeight(), dir / "out/package");
    ResourceFileBook::instance()->UseStorePaths(dir / "out/package", dir / "data/");
    // As in qvclient: the console drains the log queue, which otherwise only grows.
    (new Engine::Node("ConsoleWindow"))->AddComponent<ConsoleWindow>();
    auto* managers = new Engine::Node("GameManager");
    managers->AddComponent<Timer>();
    managers->AddComponent<SDKManager>();
    auto* game = managers->AddComponent<GameManager>();

    size_t warm = 0;
    int restarts = 0;
    for (int frame = 0; restarts < 200 && frame < 200 * 20; ++frame) {
        bool was = game->runState() == GameManager::EGameRunState::PostRestart ||
                   game->runState() == GameManager::EGameRunState::PreRestart;
        Engine::World::Get().Frame(0.02f);
        if (was && game->runState() == GameManager::EGameRunState::Run) {
            ++restarts;
            if (restarts == 10) warm = LiveHeap();
        }
    }
    ASSERT_EQ(restarts, 200);
    EXPECT_EQ(game->launchStep(), ELaunchStep::Succeed);
    EXPECT_TRUE(game->hasReStart());
    // Listeners of closed VMs are still on the bus (Lua clears its own) but call nothing.
    Dispatcher::Instance()->SendMessage(5, {});
    const size_t now = LiveHeap();
    RecordProperty("live_heap_after_10", std::to_string(warm));
    RecordProperty("live_heap_after_200", std::to_string(now));
    EXPECT_LT(now, warm + (128 << 10)) << "warm " << warm << ", after 200: " << now;

    Dispatcher::Instance()->Clear();
    Engine::World::Get().Clear();
    LuaHelper::instance().SetIgnoreDelegateRef(true);
    LuaHelper::instance().Destroy();
    UpdateSettings::Reset();
    PackageFiles::SetReader({});
    qv::Paths::SetPackage("");
    Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                   Engine::Application::screenHeight(), "");
}

}  // namespace
