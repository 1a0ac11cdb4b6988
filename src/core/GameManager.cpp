/*
 * Runs the client's life from one component that survives scene changes. Awake claims the single
 * instance and shares its settings, then Start settles the language and enters DoLaunch, which
 * stops at the first step that fails; Relaunch later resumes from the step kept in launchStep_. A
 * restart goes through m_runState instead: RestartGame requests it, Update waits some frames and
 * calls DoRestart, and OnSceneUnloaded restarts the resources and the VM. Both ways pass through
 * Clear, which drops the callbacks Lua registered.
 */
#include "core/GameManager.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Path.h"
#include "base/Paths.h"
#include "core/AppConfig.h"
#include "core/Logger.h"
#include "core/LuaHelper.h"
#include "core/ProfilerWatcher.h"
#include "core/Timer.h"
#include "maps/navigation/MapManager.h"
#include "platform/AndroidPlugin.h"
#include "platform/SDKManager.h"
#include "render/post/PostProcessManager.h"
#include "render/shadow/ShadowManager.h"
#include "resources/ResourceLoader.h"
#include "resources/ui/ResourceManager.h"
#include "resources/ui/UITextureManager.h"
#include "scene/Application.h"
#include "scene/Node.h"
#include "scene/Preferences.h"
#include "scene/SceneManager.h"
#include "scene/Time.h"
#include "scene/Tween.h"
#include "ui/Stage.h"
#include "update/DownloadHelper.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace QVGame {
namespace {

Engine::Ref<GameManager> s_instance;

const char* StateName(GameManager::EGameRunState s) {
    switch (s) {
        case GameManager::EGameRunState::Run:
            return "Run";
        case GameManager::EGameRunState::PreRestart:
            return "PreRestart";
        case GameManager::EGameRunState::PostRestart:
            return "PostRestart";
        default:
            return "End";
    }
}

// Where the VM finds its scripts: packs from the update directory, then the package, each at
// the MD5 path the resource list gives, then under S/; on the desktop, the loose folders.
void ConfigureLua(LuaHelper& lua, const GameManager& gm) {
    auto* book = ResourceFileBook::instance();
    auto& s = lua.settings();
    s.language = gm.language();
    s.branch = gm.branch();
    s.trunk = gm.trunk();
    s.desktop = ResourceFileBook::IsInPC();
    s.publish = !s.desktop;
    s.productPath = book->GetProductPath();
    // Without a package folder this stays empty rather than becoming the absolute path "/native".
    s.nativeFolder =
        qv::Paths::Package().empty() ? std::string() : qv::Paths::Package() + "/native";
    s.packs = ScriptPackLocator(book->GetUpdateStorePath(), qv::Paths::Package());
    s.packs.SetOrder([](const std::string& pack, const std::string& language) {
        auto* b = ResourceFileBook::instance();
        using Place = ScriptPackLocator::Place;
        using Root = ScriptPackLocator::Root;
        // The list is asked for the language's own pack first, with the language in lower case,
        // then for the plain pack. For pack "ui" and language "EN" that is "ui_en", then "ui",
        // while the S/ names keep the case: "S/ui", "S/ui_EN". A listed pack gives six places, an
        // unlisted one four. Only the package paths go through GetFileConfusedPath.
        std::string md5Path = b->GetFileMd5Path(pack + "_" + qv::ToLowerAscii(language));
        if (md5Path.empty()) md5Path = b->GetFileMd5Path(pack);
        std::vector<Place> places;
        if (!md5Path.empty()) places.push_back({Root::Update, md5Path});
        places.push_back({Root::Update, "S/" + pack});
        places.push_back({Root::Update, "S/" + pack + "_" + language});
        if (!md5Path.empty()) places.push_back({Root::Package, b->GetFileConfusedPath(md5Path)});
        places.push_back({Root::Package, b->GetFileConfusedPath("S/" + pack)});
        places.push_back({Root::Package, b->GetFileConfusedPath("S/" + pack + "_" + language)});
        return places;
    });
    s.packs.SetDecode(
        [](std::vector<uint8_t>& bytes) { ResourceFileBook::instance()->ConfusedDecode(bytes); });
}

}  // namespace

GameManager* GameManager::instance() {
    return s_instance.Get();
}
const std::string& GameManager::trunk() const {
    return trunk_;
}
void GameManager::trunk(const std::string& value) {
    trunk_ = value;
}
const std::string& GameManager::branch() const {
    return branch_;
}
void GameManager::branch(const std::string& value) {
    branch_ = value;
}
bool GameManager::isLuaC() const {
    return isLuaC_;
}
void GameManager::isLuaC(bool value) {
    isLuaC_ = value;
}
bool GameManager::useUiBundles() const {
    return useUiBundles_;
}
void GameManager::useUiBundles(bool value) {
    useUiBundles_ = value;
}
bool GameManager::hasReStart() const {
    return hasReStart_;
}
void GameManager::hasReStart(bool value) {
    hasReStart_ = value;
}
bool GameManager::isSilent() const {
    return isSilent_;
}
void GameManager::isSilent(bool value) {
    isSilent_ = value;
}
const std::string& GameManager::language() const {
    return language_;
}
void GameManager::language(const std::string& value) {
    language_ = value;
}
int GameManager::launchStep() const {
    return launchStep_;
}
bool GameManager::launchFail() const {
    return launchFail_;
}
GameManager::EGameRunState GameManager::runState() const {
    return m_runState;
}
int GameManager::launchErrorTimes() const {
    return launchErrorTimes_;
}

// An empty field means not fetched yet, so after a failure the next call asks the host again.
std::string GameManager::defaultLanguage() {
    if (_defaultLanguage.empty()) _defaultLanguage = SDKManager::GetDefaultLanguage();
    if (_defaultLanguage.empty())
        throw Engine::Error(
            "Default language is null, please set it in some config files, like "
            "config.property in android.");
    return _defaultLanguage;
}

// Start reads these once, so they must be set before it runs; an empty name overrides nothing.
void GameManager::SetLaunchOverrides(const std::string& branchName,
                                     const std::string& languageName) {
    _launchBranch = branchName;
    _launchLanguage = languageName;
}

void GameManager::Awake() {
    AppConfig::Init();
    Engine::Application::backgroundLoadingPriority(Engine::ThreadPriority::High);
    // Start, Update, LateUpdate and OnDestroyed compare themselves with s_instance too, so a
    // duplicate does no work before its node goes and tears down nothing shared when it does.
    if (s_instance && s_instance.Raw() != this) {
        // A duplicate leaves the live game alone and takes only its own node away.
        Engine::Object::Destroy(node());
        return;
    }
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(node());
    // Read here so that the orientation at start-up is not reported to Lua as a change.
    m_lastScreenOrientation = SDKManager::GetScreenOri();
    if (Engine::Preferences::GetInt("isLogFile", 0) != 0) Logger::isLogFile(true);
    ShareSettings();
    InitThirdParts();
}

// The resource book asks the launch for the language and the desktop folders.
void GameManager::ShareSettings() {
    auto& s = UpdateSettings::Get();
    // These functions look at the live instance at each call, so a later change of language, trunk
    // or branch is seen without telling the book. Without an instance they give an empty language
    // and "Base" folders.
    s.language = [] { return s_instance ? s_instance->language_ : std::string(); };
    s.setLanguage = [](const std::string& l) {
        if (s_instance) s_instance->language_ = l;
    };
    s.defaultLanguage = [] { return s_instance ? s_instance->defaultLanguage() : std::string(); };
    s.branch = [] { return s_instance ? s_instance->branch_ : std::string("Base"); };
    s.trunk = [] { return s_instance ? s_instance->trunk_ : std::string("Base"); };
    // The book reads packaged files as the rest of the client does: through the host's helper
    // class when there is one, from the package folder otherwise.
    PackageFiles::SetReader({[](const std::string& p) { return AndroidPlugin::IsAssetExists(p); },
                             [](const std::string& p) { return AndroidPlugin::GetAssetBytes(p); }});
}

void GameManager::InitThirdParts() {
    InitProfiler();
}

void GameManager::InitProfiler() {}

void GameManager::Start() {
    if (s_instance.Raw() != this) return;
    ProfilerWatcher::Begin("GameManager.Start()的时间消耗");
    try {
        // The launch override wins over the stored language, and that over the host's default:
        // with "en" from the host, "fr" stored and "de" from the boot scene, the result is "de".
        // The default is fetched even when a language is stored, so a host without one ends the
        // start here.
        std::string fallback = defaultLanguage();
        language_ = Engine::Preferences::GetString("language", fallback);
        if (!_launchBranch.empty()) branch_ = _launchBranch;
        if (!_launchLanguage.empty()) language_ = _launchLanguage;
        // Language and branch are settled before this call because the book reads them through the
        // shared settings.
        ResourceFileBook::instance()->CheckVersion();
        DoLaunch();
    } catch (const std::exception& e) {
        // DoLaunch catches the exceptions of its steps itself, so this path is for errors outside
        // them, such as a missing default language. The profiler section has to end on either way
        // out.
        ProfilerWatcher::EndAndPrint(qv::LogType::Warning);
        throw;
    }
    ProfilerWatcher::EndAndPrint(qv::LogType::Warning);
}

void GameManager::DoLaunch() {
    Logger::LogWarning(qv::FormatN("GameManager.DoLaunch(), launchStep = {0}, failTimes = {1}",
                                   launchStep_, launchErrorTimes_));
    // The number is stored before the work runs, so after a failure launchStep_ names the step to
    // repeat. An exception becomes a launch error and a false result, on which DoLaunch returns.
    auto step = [this](int number, const char* name, auto&& work) {
        launchStep_ = number;
        Logger::LogWarning(name);
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            Logger::LogException(e);
            OnLaunchError(true);
            return false;
        }
    };
    // The tests let a relaunch skip finished steps: with launchStep_ at 2, 2 < 2 skips this one
    // and 2 < 3 repeats the next. Steps that run after it see the number raised by the step
    // before.
    if (launchStep_ < 2 && !step(ELaunchStep::LoadResList, "ELaunchStep.LoadResList",
                                 [] { ResourceFileBook::instance()->Initialize(); }))
        return;
    if (launchStep_ < 3 && !step(ELaunchStep::InitManager, "ELaunchStep.InitManager", [] {
            if (auto* loader = ResourceLoader::instance()) loader->Initialize();
            ResourceManager::instance()->Initialize();
        }))
        return;
    if (launchStep_ <= 3 && !step(ELaunchStep::LaunchLua, "ELaunchStep.LaunchLua", [this] {
            auto& lua = LuaHelper::instance();
            // The VM needs its script locations before it starts or restarts, so the settings are
            // filled in first.
            ConfigureLua(lua, *this);
            // A relaunch at this step starts from a fresh VM: the failed one may be half run.
            if (lua.luaEnv())
                lua.Restart();
            else
                lua.Start();
        }))
        return;
    // A script can report a failure through OnLaunchError without throwing, in which case the step
    // returned true. launchStep_ then stays at LaunchLua and success is not declared.
    if (launchFail_) return;
    launchStep_ = ELaunchStep::Succeed;
    Logger::LogWarning("ELaunchStep.Succeed");
    LuaHelper::instance().SetCustomerErrorFunc(m_customerErrorFuncName);
}

void GameManager::OnLaunchError(bool isException) {
    (void)isException;
    if (launchFail_) return;
    launchFail_ = true;
    // The old count decides: 0 and 1 go to the host as errors that can be retried, while 2, the
    // third failure, logs 3 and reports the final failure. A successful relaunch does not reset
    // the count.
    const int before = launchErrorTimes_++;
    if (before < 2) {
        SDKManager::OnLaunchError();
        return;
    }
    Logger::LogError(qv::FormatN("launchErrorTimes = {0}, Quit Game", launchErrorTimes_));
    SDKManager::OnLaunchFail();
}

void GameManager::Relaunch() {
    Logger::Log(qv::FormatN("GameManager.Relaunch(): {0}", launchErrorTimes_));
    // Clear unschedules all timers, so it must come before the delayed launch is scheduled below,
    // or that launch would be lost.
    Clear();
    // Left set, this would stop DoLaunch before success and keep the next failure from being
    // counted.
    launchFail_ = false;
    // Lua may report a failure after the launch succeeded: the relaunch then runs the scripts
    // again on a fresh VM rather than logging success over the broken one.
    if (launchStep_ > ELaunchStep::LaunchLua) launchStep_ = ELaunchStep::LaunchLua;
    LuaHelper::instance().PrepareToRelaunch();
    Engine::Ref<GameManager> self(this);
    Timer::instance()->ScheduleOnce([self] { self->DoLaunch(); }, 0.5f);
}

void GameManager::Clear() {
    Logger::Log("GameManager.Clear() start");
    Engine::Tween::KillAll(false);
    UI::Stage::instance()->Clear();
    ShadowManager::Clear();
    PostProcessManager::Clear();
    if (auto* maps = MapManager::instance()) maps->UnloadNavData();
    SDKManager::ClearCallbacks();
    if (auto* textures = UITextureManager::instance()) textures->ClearAll();
    if (auto* t = Timer::instance()) t->UnscheduleAll();
    if (auto* loader = ResourceLoader::instance()) loader->Clear();
    ClearLuaCallbacks();
    Logger::Log("GameManager.Clear() end");
}

// Update and the other callers test each callback before use, so empty ones are skipped until the
// scripts register again.
void GameManager::ClearLuaCallbacks() {
    m_luaWindowSizeChangedCallback = nullptr;
    m_luaScreenOrientationChangedCallback = nullptr;
    m_luaUpdateCallback = nullptr;
    m_luaLateUpdateCallback = nullptr;
}

// Only clears and requests: the VM is replaced later, from Update. Clear runs a second time in
// OnSceneUnloaded, which catches whatever was registered or scheduled during the wait.
void GameManager::RestartGame() {
    Logger::Log("GameManager.ShowSplash()");
    Clear();
    LuaHelper::instance().PrepareToRestart();
    m_runState = EGameRunState::PreRestart;
    hasReStart_ = true;
    Logger::Log(qv::FormatN("GameManager.m_runState = {0}", StateName(m_runState)));
}

// In the End state Update no longer ticks the VM, but a registered Lua update callback still runs.
void GameManager::EndGame() {
    Logger::Log("GameManager.EndGame()");
    m_runState = EGameRunState::End;
}

void GameManager::DoRestart() {
    Logger::Log("GameManager.DoRestart()");
    // Reset so that a later restart waits its full number of frames again.
    waitFrame = 0;
    // The map manager drops the current map's navigation and calls back within this call.
    if (auto* maps = MapManager::instance()) {
        Engine::Ref<GameManager> self(this);
        maps->UnloadCurrentScene([self] { self->OnSceneUnloaded(); });
    } else {
        OnSceneUnloaded();
    }
}

void GameManager::OnSceneUnloaded() {
    Logger::Log(
        qv::FormatN("GameManager.OnSceneUnloaded(), m_runState = {0}", StateName(m_runState)));
    Clear();
    // Set before the restarts, so Update ticks the VM again even if one of them throws; the host
    // then hears of it through OnRestartError.
    m_runState = EGameRunState::Run;
    try {
        // The book goes first because the VM's script lookup asks it for paths.
        ResourceFileBook::instance()->Restart();
        if (auto* loader = ResourceLoader::instance()) loader->Restart();
        LuaHelper::instance().Restart();
    } catch (const std::exception& e) {
        Logger::LogException(e);
        SDKManager::OnRestartError();
    }
}

void GameManager::SetTrunkAndBranch(const std::string& trunkName, const std::string& branchName) {
    trunk_ = trunkName;
    branch_ = branchName;
    Logger::Log(qv::FormatN("trunk = {0}, branch = {1}", trunk_, branch_));
}

// The name is only stored here and reaches the VM at the end of DoLaunch. An empty name keeps the
// present one.
void GameManager::SetCustomerErrorFunc(const std::string& funcName) {
    if (funcName.empty()) return;
    m_customerErrorFuncName = funcName;
    Logger::Log(qv::FormatN("SetCustomerErrorFunc: {0}", funcName));
}

void GameManager::SetIgnoreDelegateRef(bool value) {
    LuaHelper::instance().SetIgnoreDelegateRef(value);
    Logger::LogWarning(qv::FormatN("SetIgnoreDelegateRef: {0}", value));
}

void GameManager::RegisterLuaUpdateCallbacks(Engine::Callback<void(float, float)> update,
                                             Engine::Callback<void()> lateUpdate) {
    m_luaUpdateCallback = std::move(update);
    m_luaLateUpdateCallback = std::move(lateUpdate);
}

void GameManager::RegisterLuaWindowSizeChangedCallbacks(Engine::Callback<void(int, int)> callback) {
    m_luaWindowSizeChangedCallback = std::move(callback);
}

void GameManager::RegisterLuaScreenOrientationChangedCallbacks(
    Engine::Callback<void(int)> callback) {
    m_luaScreenOrientationChangedCallback = std::move(callback);
}

void GameManager::Update() {
    if (s_instance.Raw() != this) return;
    if (m_luaUpdateCallback) m_luaUpdateCallback(Engine::Time::deltaTime(), Engine::Time::time());
    switch (m_runState) {
        case EGameRunState::Run:
            LuaHelper::instance().Tick();
            break;
        case EGameRunState::PreRestart:
            // waitFrame starts at 0, so the eleventh update in this state, with 11 > 10, starts
            // the restart. The VM is not ticked meanwhile.
            if (++waitFrame > 10) {
                Logger::Log(qv::FormatN("waitFrame={0}", waitFrame));
                // Must be set before DoRestart: the unload can finish inside that call, and
                // OnSceneUnloaded then sets Run. Set afterwards, PostRestart would overwrite Run
                // and the VM would not be ticked again.
                m_runState = EGameRunState::PostRestart;
                DoRestart();
            }
            break;
        default:
            break;
    }
    CheckWindowSizeChanged();
    CheckScreenOrientationChanged();
}

void GameManager::LateUpdate() {
    if (s_instance.Raw() == this && m_luaLateUpdateCallback) m_luaLateUpdateCallback();
}

void GameManager::CheckWindowSizeChanged() {}

// A change is noted in one update and told to Lua in the next: if the value goes from 1 to 2 in
// update 50, the callback gets 2 in update 51. With no callback registered by then, the notice is
// dropped.
void GameManager::CheckScreenOrientationChanged() {
    if (m_isScreenOrientationChanged) {
        m_isScreenOrientationChanged = false;
        if (m_luaScreenOrientationChangedCallback)
            m_luaScreenOrientationChangedCallback(m_lastScreenOrientation);
    }
    int now = SDKManager::GetScreenOri();
    if (now != m_lastScreenOrientation) {
        m_lastScreenOrientation = now;
        m_isScreenOrientationChanged = true;
    }
}

void GameManager::OnDestroyed() {
    // The managers below are shared, so only the live instance may shut them down.
    if (s_instance.Raw() != this) return;
    ResourceManager::instance()->Destroy();
    ResourceFileBook::instance()->Destroy();
    ShadowManager::Clear();
    LuaHelper::instance().ClearLuaCache();
}

void GameManager::OnApplicationQuit() {
    Logger::LogWarning("OnApplicationQuit()");
    CloseCache();
}

void GameManager::CloseCache() {
    // The Lua cache is cleared while the log is still open, so messages from that work can still
    // be written.
    LuaHelper::instance().ClearLuaCache();
    Logger::Close();
    DownloadHelper::CloseLogger();
}

}  // namespace QVGame
