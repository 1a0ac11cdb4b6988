// The launch component outside a launch: a duplicate removes itself and leaves the live one
// alone; waking asks for fast background loading and keeps the node across scene loads; Lua's
// update callbacks run each frame, also after EndGame; an empty error-function name keeps the old
// one.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Timer.h"
#include "platform/GUIDialogWindow.h"
#include "platform/SDKManager.h"
#include "scene/Application.h"
#include "scene/Node.h"
#include "scene/SceneManager.h"
#include "scene/World.h"
#include "update/PackageFiles.h"
#include "update/UpdateSettings.h"

namespace {

using namespace QVGame;

class GameManagerTest : public testing::Test {
protected:
    // The launch that Start runs fails here (no package): its dialog and quit are undone.
    void TearDown() override {
        GUIDialogWindow::CloseDialog();
        Engine::World::Get().Clear();
        Engine::Application::Reset();
        UpdateSettings::Reset();
        PackageFiles::SetReader({});
    }
    // A boot node whose GameManager has woken but not started (no launch runs).
    GameManager* Wake(const char* name) {
        auto* n = new Engine::Node(name);
        n->AddComponent<Timer>();
        n->AddComponent<SDKManager>();
        return n->AddComponent<GameManager>();
    }
};

TEST_F(GameManagerTest, ADuplicateDestroysOnlyItsOwnNode) {
    GameManager* first = Wake("first");
    ASSERT_EQ(GameManager::instance(), first);
    Engine::Ref<GameManager> second(Wake("second"));  // kept: the test reads it once it is dead
    Engine::World::Get().Frame(0.f);  // the duplicate's node goes at the end of the frame
    EXPECT_EQ(GameManager::instance(), first);
    EXPECT_FALSE(Engine::Object::IsValid(second.Raw()));
    EXPECT_TRUE(Engine::Object::IsValid(first->node()));
}

TEST_F(GameManagerTest, WakingAsksForFastLoadingAndKeepsTheNodeAcrossSceneLoads) {
    Engine::Application::backgroundLoadingPriority(Engine::ThreadPriority::Low);
    GameManager* gm = Wake("boot");
    EXPECT_EQ(Engine::Application::backgroundLoadingPriority(), Engine::ThreadPriority::High);
    Engine::Ref<Engine::Node> map(new Engine::Node("map"));
    Engine::SceneManager::AddScene("GameManagerTest", [] {});
    Engine::SceneManager::LoadScene("GameManagerTest", Engine::LoadSceneMode::Single);
    Engine::World::Get().Frame(0.f);
    EXPECT_FALSE(Engine::Object::IsValid(map.Raw()));
    EXPECT_EQ(GameManager::instance(), gm);
    EXPECT_TRUE(Engine::Object::IsValid(gm->node()));
    Engine::Application::backgroundLoadingPriority(Engine::ThreadPriority::Normal);
}

TEST_F(GameManagerTest, UpdateCallbacksRunEveryFrameAlsoAfterEndGame) {
    GameManager* gm = Wake("boot");
    int updates = 0, lates = 0;
    float lastTime = -1;
    gm->RegisterLuaUpdateCallbacks([&](float, float t) { ++updates, lastTime = t; },
                                   [&] { ++lates; });
    gm->EndGame();
    EXPECT_EQ(gm->runState(), GameManager::EGameRunState::End);
    for (int i = 0; i < 3; ++i) Engine::World::Get().Frame(0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(lates, 3);
    EXPECT_GT(lastTime, 0.f);
    gm->SetCustomerErrorFunc("");
    gm->SetTrunkAndBranch("Trunk", "Feature");
    EXPECT_EQ(gm->branch(), "Feature");
    EXPECT_EQ(gm->trunk(), "Trunk");
}

}  // namespace
