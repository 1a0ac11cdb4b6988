#include "update/UpdateSettings.h"

#include "platform/SDKManager.h"

#include "base/Error.h"
#include "core/RoutineRunner.h"
#include "scene/Node.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"

namespace QVGame {
namespace {

std::string& CurrentLanguage() {
    static std::string language;
    return language;
}

Engine::Component* OwnRoutineHost() {
    // A cleared scene destroys the node, and the next routine makes another. The handle is
    // never freed, so that nothing touches the scene during static destruction.
    static auto* runner = new Engine::Ref<Engine::Component>();
    if (!*runner) {
        auto* node = new Engine::Node("ResourceFileBook");
        *runner = Engine::Ref<Engine::Component>(node->AddComponent<RoutineRunner>());
    }
    return runner->Get();
}

UpdateSettings Defaults() {
    UpdateSettings s;
    s.defaultLanguage = []() -> std::string {
        std::string language = SDKManager::GetDefaultLanguage();
        if (language.empty())
            throw Engine::Error(
                "Default language is null, please set it in some config files, like "
                "config.property in android.");
        return language;
    };
    s.language = [] {
        auto& current = CurrentLanguage();
        return current.empty() ? UpdateSettings::Get().defaultLanguage() : current;
    };
    s.setLanguage = [](const std::string& language) { CurrentLanguage() = language; };
    s.branch = [] { return std::string("Base"); };
    s.trunk = [] { return std::string("Base"); };
    s.buildTime = [] { return SDKManager::GetBuildTime(); };
    s.packageName = [] { return SDKManager::GetPackageName(); };
    s.freeDiskSpace = [](const std::string& path) { return SDKManager::GetFreeDiskSpace(path); };
    // The device's texture formats come with the renderer; until then the list is "etc".
    s.supportsAstc = [] { return false; };
    s.setFileSaveRoot = [](const std::string& root) { DownloadHelper::SetFileSaveRoot(root); };
    s.setFreeDiskSize = [](int64_t bytes) { DownloadManager::SetFreeDiskSize(bytes); };
    s.routineHost = OwnRoutineHost;
    return s;
}

}  // namespace

UpdateSettings& UpdateSettings::Get() {
    static UpdateSettings settings = Defaults();
    return settings;
}

void UpdateSettings::Reset() {
    CurrentLanguage().clear();
    Get() = Defaults();
}

}  // namespace QVGame
