/*
 * Assembles the scene the client starts with: nodes carrying the framework's components, the
 * built-in shaders, the camera rig and one named scene. Execution orders are registered before the
 * first component is added, and the command line reaches the game manager as launch overrides and
 * a script mode. Marking nodes to survive scene loads comes after all of them exist, because it
 * works on the roots present at that moment.
 */
#include "BootScene.h"

#include "CameraRig.h"

#include "core/ConsoleWindow.h"
#include "core/GameManager.h"
#include "core/Timer.h"
#include "graphics/Shader.h"
#include "maps/input/SceneInputManager.h"
#include "maps/navigation/MapManager.h"
#include "platform/SDKManager.h"
#include "render/shader/ShaderManager.h"
#include "resources/ResourceLoader.h"
#include "resources/ui/UITextureManager.h"
#include "scene/Node.h"
#include "scene/SceneManager.h"
#include "scene/World.h"
#include "update/DownloadManager.h"
#include "update/HttpClient.h"

namespace qvapp {

void BuildBootScene(const Options& options) {
    auto& world = Engine::World::Get();
    world.SetExecutionOrder(typeid(QVGame::Timer), -100);
    world.SetExecutionOrder(typeid(QVGame::ResourceLoader), -100);
    (new Engine::Node("ConsoleWindow"))->AddComponent<QVGame::ConsoleWindow>();
    auto* managers = new Engine::Node("GameManager");
    managers->AddComponent<QVGame::Timer>();
    managers->AddComponent<QVGame::SDKManager>();
    managers->AddComponent<QVGame::MapManager>();
    (new Engine::Node("ResourceLoader"))->AddComponent<QVGame::ResourceLoader>();
    (new Engine::Node("UITextureManager"))->AddComponent<QVGame::UITextureManager>();
    (new Engine::Node("DownloadManager"))->AddComponent<QVGame::DownloadManager>();
    (new Engine::Node("HttpClient"))->AddComponent<QVGame::HttpClient>();
    auto* game = managers->AddComponent<QVGame::GameManager>();
    managers->AddComponent<QVGame::SceneInputManager>();
    game->SetLaunchOverrides(options.branch, options.language);
    // "lua" and the empty mode of a plain start both give false here.
    game->isLuaC(options.launchMode == "luac");
    // The client's own shaders stand in for the shader bundle until the loader supplies it.
    QVGame::ShaderManager::AddAll(Engine::Shader::GetBuiltinShaders());
    // Has to precede the loop below, or the rig would miss being kept across scene loads. That
    // loop walks a copy holding references, so changes to the world's own list cannot disturb it.
    BuildCameraRig();
    // The boot scene's objects outlive the maps' scenes.
    for (auto& root : std::vector<Engine::Ref<Engine::Node>>(world.roots()))
        Engine::SceneManager::DontDestroyOnLoad(root.Get());
    // The project's scene of optimised maps; scripts fill its container.
    Engine::SceneManager::AddScene("SceneWithShadowMask",
                                   [] { new Engine::Node("SceneWithShadowMask"); });
}

}  // namespace qvapp
