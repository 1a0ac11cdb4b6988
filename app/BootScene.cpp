#include "BootScene.h"

#include "core/ConsoleWindow.h"
#include "core/Timer.h"
#include "scene/Node.h"
#include "scene/World.h"

namespace qvapp {

void BuildBootScene(const Options&) {
    auto& world = Engine::World::Get();
    world.SetExecutionOrder(typeid(QVGame::Timer), -100);
    auto* managers = new Engine::Node("GameManager");
    managers->AddComponent<QVGame::Timer>();
    (new Engine::Node("ConsoleWindow"))->AddComponent<QVGame::ConsoleWindow>();
}

}  // namespace qvapp
