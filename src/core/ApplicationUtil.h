#pragma once
// The application as Lua reaches it: collection, platform, identity and versions, the data
// path, quitting, the launch object and what hangs on it, loading throttles, the build version,
// and on the desktop the launcher of a second client.
#include <optional>
#include <string>

#include "maps/input/SceneInputManager.h"
#include "scene/Application.h"
#include "scene/Node.h"

namespace QVGame {

class ApplicationUtil {
public:
    static void HotfixPlaceholder();
    static void SetRemoveLuaOnRequire(bool flag);
    static void GC();
    static int GCCount(int gen);
    // 11 with the Java host (the phone), 13 on the desktop without one.
    static int GetPlatform();
    static std::string GetIdentifier();
    static std::string GetVersion();
    static void OpenUrl(const std::string& url);
    static void Quit();
    // How many bundle loads may start in one frame (8 by default).
    static void SetMaxAbLoaderEachFrame(int count);
    // How much of each frame goes to finishing background loads.
    static void SetLoadingPriority(Engine::ThreadPriority priority);
    static std::string GetDataPath();
    static int GetEngineVersion();
    // Raise without the launch component.
    static Engine::Node* GetGameManagerNode();
    static Engine::Node* GetMapRoot();
    // The scene-input component on the GameManager object (none when it has none).
    static SceneInputManager* GetSceneInputManager();
    // The trimmed text of the packaged "BuildVersion", read once it is not empty.
    static std::string GetBuildVersion();
    static void OpenClient();
    static std::string GetFileNameWithoutExtension(const std::string& path);
    static std::optional<std::string> GetAllFilesName(const std::string& dir,
                                                      const std::string& pattern,
                                                      bool withExtension);
    // The argument line of a second client: "{kind} {width} {height} {branch} {language}".
    QV_HIDDEN static std::string ClientLine();
};

}  // namespace QVGame
