#include "BootScene.h"

#include "core/ConsoleWindow.h"
#include "core/GameManager.h"
#include "core/Timer.h"
#include "maps/input/SceneInputManager.h"
#include "maps/navigation/MapManager.h"
#include "platform/SDKManager.h"
#include "scene/Node.h"
#include "scene/World.h"

namespace qvapp {

void BuildBootScene(const Options& options) {
    auto& world = Engine::World::Get();
    world.SetExecutionOrder(typeid(QVGame::Timer), -100);
    (new Engine::Node("ConsoleWindow"))->AddComponent<QVGame::ConsoleWindow>();
    auto* managers = new Engine::Node("GameManager");
    managers->AddComponent<QVGame::Timer>();
    managers->AddComponent<QVGame::SDKManager>();
    managers->AddComponent<QVGame::MapManager>();
    auto* game = managers->AddComponent<QVGame::GameManager>();
    managers->AddComponent<QVGame::SceneInputManager>();
    game->SetLaunchOverrides(options.branch, options.language);
    game->isLuaC(options.launchMode == "luac");
}

}  // namespace qvapp
