/*
 * Gathers what scripts and launch code ask of the application, passing calls on to the host, SDK
 * and engine layers. Node lookups go through the GameManager's node and throw while there is no
 * manager, whereas ClientLine falls back to defaults. OpenClient builds on ClientLine: it starts
 * the running program again with that line as its last arguments.
 */
#include "core/ApplicationUtil.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "core/LuaHelper.h"
#include "core/NodeExtensions.h"
#include "host/JavaHost.h"
#include "platform/AndroidPlugin.h"
#include "platform/CommandManager.h"
#include "platform/DeviceUtil.h"
#include "platform/SDKManager.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "scene/Application.h"
#include "script/Vm.h"

namespace QVGame {
namespace {

// Filled by the first GetBuildVersion; empty means not read yet.
std::string buildVersion;

// Throws rather than returning null, so the callers below can use the node without a test of their
// own.
Engine::Node* RequireGameManagerNode() {
    auto* gm = GameManager::instance();
    if (!gm) throw Engine::Error("ApplicationUtil: there is no GameManager");
    return gm->node();
}

std::string Trimmed(std::string s) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which a plain
    // char gives for bytes above 127.
    auto space = [](unsigned char c) { return std::isspace(c); };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    // The reverse search stops at the last character that is no space, and base() points just past
    // it, so "1.2\n" loses only the line break. For blank text both ends meet and nothing is left.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    return s;
}

std::string Number(double v) {
    return qv::ToText(v);
}

}  // namespace

void ApplicationUtil::HotfixPlaceholder() {}

void ApplicationUtil::SetRemoveLuaOnRequire(bool flag) {
    LuaHelper::instance().SetRemoveOnRequire(flag);
}

// Nothing of the framework lives under a managed collector; the Lua VM collects itself.
void ApplicationUtil::GC() {}

int ApplicationUtil::GCCount(int gen) {
    (void)gen;
    return 0;
}

int ApplicationUtil::GetPlatform() {
    return qv::JavaHost::Platform();
}

std::string ApplicationUtil::GetIdentifier() {
    return SDKManager::GetPackageName();
}

std::string ApplicationUtil::GetVersion() {
    return SDKManager::GetVersionName();
}

void ApplicationUtil::OpenUrl(const std::string& url) {
    SDKManager::OpenURL(url);
}

void ApplicationUtil::SetMaxAbLoaderEachFrame(int count) {
    AssetBundleLoader::s_maxLoaderEachFrame = count;
}

void ApplicationUtil::SetLoadingPriority(Engine::ThreadPriority priority) {
    Engine::Application::backgroundLoadingPriority(priority);
}

void ApplicationUtil::Quit() {
    Engine::Application::Quit();
}

std::string ApplicationUtil::GetDataPath() {
    return Engine::Application::packagePath();
}

int ApplicationUtil::GetEngineVersion() {
    return GameManager::ENGINE_VERSION;
}

Engine::Node* ApplicationUtil::GetGameManagerNode() {
    return RequireGameManagerNode();
}

Engine::Node* ApplicationUtil::GetMapRoot() {
    return NodeExtensions::FindChildNode(RequireGameManagerNode(), "MapRoot");
}

SceneInputManager* ApplicationUtil::GetSceneInputManager() {
    return RequireGameManagerNode()->GetComponent<SceneInputManager>();
}

std::string ApplicationUtil::GetBuildVersion() {
    // Text that trims to nothing leaves the cache empty, so the resource is then read again on
    // each call.
    if (buildVersion.empty()) {
        auto bytes = AndroidPlugin::GetAssetBytes("BuildVersion");
        if (!bytes) throw Engine::Error("the built-in resource BuildVersion is missing");
        buildVersion = Trimmed(std::string(bytes->begin(), bytes->end()));
    }
    return buildVersion;
}

// The order is script kind, width, height, branch, language. Without a GameManager the line says
// "lua" and "Base" and ends in an empty language. The screen size is divided by the scale factor
// on platform 1 alone: 1280 by 720 at a factor of 2 becomes 640 by 360.
std::string ApplicationUtil::ClientLine() {
    auto* gm = GameManager::instance();
    const std::string kind = gm && gm->isLuaC() ? "luac" : "lua";
    const double scale = GetPlatform() == 1 ? DeviceUtil::GetScreenScaleFactor() : 1;
    const double width = Engine::Application::screenWidth() / scale;
    const double height = Engine::Application::screenHeight() / scale;
    return qv::FormatN("{0} {1} {2} {3} {4}", kind, Number(width), Number(height),
                       gm ? gm->branch() : std::string("Base"),
                       gm ? gm->language() : std::string());
}

// The desktop's second client is this same program, started on the same package with the line.
void ApplicationUtil::OpenClient() {
    std::error_code ec;
    // On Linux this link names the running executable, so the path holds whatever the working
    // directory or the way it was started. A failure arrives through ec with an empty path, hence
    // the test before the path is used.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) throw Engine::IoError("OpenClient: cannot find the running program: " + ec.message());
    std::vector<std::string> args;
    // The package path goes first and without an option name; it is left out when empty, so that
    // no blank argument takes its place.
    if (!Engine::Application::packagePath().empty())
        args.push_back(Engine::Application::packagePath());
    if (!qv::Paths::PersistentData().empty()) {
        args.push_back("--data");
        args.push_back(qv::Paths::PersistentData());
    }
    // The line is cut into words, so each of its values arrives as an argument of its own.
    for (auto& word : CommandManager::SplitArguments(ClientLine())) args.push_back(word);
    Logger::Log(self + " " + ClientLine());
    CommandManager::RunFile(self, args);
}

std::string ApplicationUtil::GetFileNameWithoutExtension(const std::string& path) {
    // Drops the folders and the last extension only: "ui/main.tar.gz" gives "main.tar", and a name
    // such as ".config" stays whole.
    return std::filesystem::path(path).stem().string();
}

std::optional<std::string> ApplicationUtil::GetAllFilesName(const std::string& dir,
                                                            const std::string& pattern,
                                                            bool withExtension) {
    (void)dir, (void)pattern, (void)withExtension;
    return std::nullopt;
}

}  // namespace QVGame
