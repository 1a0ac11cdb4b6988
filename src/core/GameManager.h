#pragma once
// Starts the client and drives it: the four resumable launch steps with their failure count,
// the host's quick fix and relaunch, the in-place restart, and each frame Lua's update
// callbacks and the VM's tick. It also holds the process-wide settings other parts read: the
// language, the development trunk and branch, whether UI packages come from bundles. The boot
// scene carries it; a second one destroys its own node when it wakes. Main thread only.
#include <string>

#include "base/Callback.h"
#include "core/ELaunchStep.h"
#include "scene/Component.h"

namespace QVGame {

class GameManager : public Engine::Component {
public:
    enum class EGameRunState { Run = 0, PreRestart = 1, PostRestart = 2, End = 3 };

    static constexpr int ENGINE_VERSION = 217;

    QV_PROPERTY static GameManager* instance();
    QV_PROPERTY const std::string& trunk() const;
    QV_PROPERTY void trunk(const std::string& value);
    QV_PROPERTY const std::string& branch() const;
    QV_PROPERTY void branch(const std::string& value);
    QV_PROPERTY bool isLuaC() const;
    QV_PROPERTY void isLuaC(bool value);
    QV_PROPERTY bool useUiBundles() const;
    QV_PROPERTY void useUiBundles(bool value);
    QV_PROPERTY bool hasReStart() const;
    QV_PROPERTY void hasReStart(bool value);
    QV_PROPERTY bool isSilent() const;
    QV_PROPERTY void isSilent(bool value);
    // The host's default language, fetched once; raises when the host has none.
    QV_PROPERTY std::string defaultLanguage();
    QV_PROPERTY const std::string& language() const;
    QV_PROPERTY void language(const std::string& value);
    QV_PROPERTY int launchStep() const;
    QV_PROPERTY bool launchFail() const;
    QV_PROPERTY EGameRunState runState() const;
    QV_PROPERTY int launchErrorTimes() const;

    // Counts a failed launch attempt, once per attempt; the third one gives up.
    void OnLaunchError(bool isException);
    void RestartGame();
    void EndGame();
    void SetTrunkAndBranch(const std::string& trunkName, const std::string& branchName);
    void SetCustomerErrorFunc(const std::string& funcName);
    void SetIgnoreDelegateRef(bool value);
    void RegisterLuaUpdateCallbacks(Engine::Callback<void(float, float)> update,
                                    Engine::Callback<void()> lateUpdate);
    void RegisterLuaWindowSizeChangedCallbacks(Engine::Callback<void(int, int)> callback);
    void RegisterLuaScreenOrientationChangedCallbacks(Engine::Callback<void(int)> callback);

    // After the host's quick fix: clears, and resumes the launch at the failed step 0.5 s later.
    QV_HIDDEN void Relaunch();
    QV_HIDDEN static void CloseCache();
    // What the boot scene may set: a branch and a language that win over the stored ones.
    QV_HIDDEN void SetLaunchOverrides(const std::string& branchName,
                                      const std::string& languageName);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override;

private:
    void InitThirdParts();
    void InitProfiler();
    void DoLaunch();
    void Clear();
    void ClearLuaCallbacks();
    void DoRestart();
    void OnSceneUnloaded();
    void CheckWindowSizeChanged();
    void CheckScreenOrientationChanged();
    void ShareSettings();

    std::string trunk_ = "Base", branch_ = "Base";
    bool isLuaC_ = false, useUiBundles_ = true, hasReStart_ = false, isSilent_ = false;
    std::string _defaultLanguage, language_;
    int launchStep_ = ELaunchStep::None;
    bool launchFail_ = false;
    std::string _launchBranch, _launchLanguage;
    EGameRunState m_runState = EGameRunState::Run;
    int waitFrame = 0;
    Engine::Callback<void(float, float)> m_luaUpdateCallback;
    Engine::Callback<void()> m_luaLateUpdateCallback;
    std::string m_customerErrorFuncName = "__G_TRACKBACK__";
    Engine::Callback<void(int, int)> m_luaWindowSizeChangedCallback;
    int m_lastWindowWidth = -1, m_lastWindowHeight = -1;
    bool m_isWindowSizeChanged = false;
    Engine::Callback<void(int)> m_luaScreenOrientationChangedCallback;
    int m_lastScreenOrientation = 0;
    bool m_isScreenOrientationChanged = false;
    int launchErrorTimes_ = 0;
};

}  // namespace QVGame
