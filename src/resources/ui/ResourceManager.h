#pragma once
// The hooks that tie the UI toolkit to the framework's resources: every UI loader the toolkit
// makes from Initialize on is an AtlasLoader; loose UI files of desktop builds are found in the
// branch folder before the trunk folder; desktop builds add UI packages from such files and
// preload their Ogg sounds; Lua's callbacks for UI source-load failures are kept here. One
// instance for the process, made on first use. Main thread.
#include <map>
#include <string>

#include "assets/AudioClip.h"
#include "base/Callback.h"
#include "ui/Loader.h"
#include "ui/Package.h"

namespace QVGame {

class ResourceManager : public Engine::RefCounted {
public:
    using UISourceLoadFailedLuaCallbackForLua =
        Engine::Callback<void(std::string packageName, std::string fileName)>;

    QV_PROPERTY static ResourceManager* instance();
    void Initialize();
    static UI::Loader* CreateCustomLoader();
    void Destroy();
    QV_PROPERTY bool inEditor() const;
    Engine::Object* EditorInstantiateResource(const std::string& path);
    std::string GetUIFullPath(const std::string& uiPath) const;
    // Desktop only (none on the device): the package at the loose path, read once.
    UI::Package* AddPackageInPc(const std::string& assetPath);
    // Desktop only: forgets the sounds preloaded before and starts loading the package's ".ogg"
    // sound files; each clip that loads is kept by the item's file name, where the package's
    // resource function finds it. Requests of an earlier call store nothing when they end.
    void preloadOggInPc(UI::Package* package);
    bool IsUIPackageLoaded(const std::string& assetPath) const;
    void AddSourceLoadFailedCallback(const UISourceLoadFailedLuaCallbackForLua& callback);
    void CleanSourceLoadFailedCallback();

    // Scripts and callers use the instance.
    ResourceManager();

private:
    void UISourceLoadFailedCallback(const std::string& packageName, const std::string& fileName);
    Engine::Multicast<void(std::string, std::string)> m_uiSourceLoadFailedLuaCallback;
    std::map<std::string, Engine::Ref<Engine::AudioClip>> m_stringAudioDict;
    uint64_t m_audioGeneration = 0;
};

}  // namespace QVGame
