#include "platform/SDKManager.h"

#include "core/AppConfig.h"
#include "core/GameManager.h"
#include "update/ResourceFileBook.h"

#include <filesystem>
#include <map>

#include "base/CrashReport.h"
#include "base/Error.h"
#include "base/Log.h"
#include "core/Logger.h"
#include "core/XFolderTools.h"
#include "host/HostMessages.h"
#include "host/JavaHost.h"
#include "platform/SdkAndroid.h"
#include "platform/SdkPC.h"
#include "platform/SdkSlots.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

// The framework's engine version, the script version of crash reports.
constexpr int kEngineVersion = 217;

Engine::Ref<SDKManager> g_instance;

SdkSlots& slots() {
    return SdkSlots::Get();
}

template <class C, class... A>
void RunSlot(const C& callback, A&&... a) {
    if (callback) callback(std::forward<A>(a)...);
}

using Handler = void (*)(SDKManager&, const std::string&);
template <void (SDKManager::*F)(const std::string&)>
void WithText(SDKManager& m, const std::string& text) {
    (m.*F)(text);
}
template <void (SDKManager::*F)()>
void WithoutText(SDKManager& m, const std::string&) {
    (m.*F)();
}

// The host's messages by name; those without payload ignore the text.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> table{
        {"OnOpenCameraResult", &WithText<&SDKManager::OnOpenCameraResult>},
        {"OnOpenAlbumResult", &WithText<&SDKManager::OnOpenAlbumResult>},
        {"OnCaptureScreenResult", &WithText<&SDKManager::OnCaptureScreenResult>},
        {"OnBatteryLevelChanged", &WithText<&SDKManager::OnBatteryLevelChanged>},
        {"OnBatteryStateChanged", &WithText<&SDKManager::OnBatteryStateChanged>},
        {"OnNetworkChanged", &WithText<&SDKManager::OnNetworkChanged>},
        {"OnScreenRotated", &WithText<&SDKManager::OnScreenRotated>},
        {"OnGyroscopeCallBack", &WithText<&SDKManager::OnGyroscopeCallBack>},
        {"OnAccelerometerCallBack", &WithText<&SDKManager::OnAccelerometerCallBack>},
        {"OnStartRecordCallBack", &WithText<&SDKManager::OnStartRecordCallBack>},
        {"OnRealStartRecordCallBack", &WithText<&SDKManager::OnRealStartRecordCallBack>},
        {"OnInit", &WithText<&SDKManager::OnInit>},
        {"OnLogin", &WithText<&SDKManager::OnLogin>},
        {"OnLogout", &WithText<&SDKManager::OnLogout>},
        {"OnPurchase", &WithText<&SDKManager::OnPurchase>},
        {"OnExtraAPI", &WithText<&SDKManager::OnExtraAPI>},
        {"OnExitNoUI", &WithText<&SDKManager::OnExitNoUI>},
        {"OnPushNotifedCallback", &WithText<&SDKManager::OnPushNotifedCallback>},
        {"OnStartPlayRecordCallBack", &WithoutText<&SDKManager::OnStartPlayRecordCallBack>},
        {"OnStopPlayRecordCallBack", &WithoutText<&SDKManager::OnStopPlayRecordCallBack>},
        {"OnStopRecordCallBack", &WithoutText<&SDKManager::OnStopRecordCallBack>},
        {"QuickFixClient", &WithoutText<&SDKManager::QuickFixClient>},
        {"OnCleanDiskCallback", &WithoutText<&SDKManager::OnCleanDiskCallback>},
    };
    return table;
}

}  // namespace

SDKManager::SDKManager() = default;
SDKManager::~SDKManager() = default;

SDKManager* SDKManager::instance() {
    return g_instance.Get();
}

ISdkApi* SDKManager::sdkApi() {
    return Api();
}

void SDKManager::SetSdkApi(Engine::Ref<ISdkApi> api) {
    const bool host = dynamic_cast<SdkAndroid*>(api.Get()) != nullptr;
    SdkSlots::SetApi(std::move(api));
    // Only a host has a native log of its own; on a desktop the console's fallback prints.
    if (host)
        qv::SetNativeLogWriter([](qv::LogType type, const std::string& message) {
            try {
                LogToNative(message, int(type));
            } catch (const std::exception& e) {
                qv::EchoLog(qv::LogType::Error, e.what());  // the line is dropped, not the thread
            }
        });
    else
        qv::SetNativeLogWriter(nullptr);
}

ISdkApi* SDKManager::Api() {
    return SdkSlots::ApiOnMain();
}

void SDKManager::MakeFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) throw Engine::ArgumentError("[SDKManager] no folder in the path: " + path);
    if (!XFolderTools::Exists(folder)) XFolderTools::CreateDirectory(folder);
}

void SDKManager::Awake() {
    g_instance = this;
    try {
        if (qv::JavaHost::Started())
            SetSdkApi(Engine::Ref<ISdkApi>(new SdkAndroid));
        else
            SetSdkApi(Engine::Ref<ISdkApi>(new SdkPC));
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("[SDKManager] no SDK object: ") + e.what());
    }
}

void SDKManager::Update() {
    for (auto& m : qv::HostMessages::TakeAll()) {
        if (m.target != node()->name()) {
            Logger::LogWarning("[SDKManager] no scene object " + m.target + " for " + m.method);
            continue;
        }
        try {
            if (!Deliver(m.method, m.text))
                Logger::LogWarning("[SDKManager] unknown message " + m.method);
        } catch (const std::exception& e) {
            Logger::LogError("[SDKManager] " + m.method + ": " + e.what());
        }
    }
    // Held for the call: a callback may switch the agent type, which drops this agent.
    if (Engine::Ref<ICloud> agent = icloud()) agent->Update();
}

void SDKManager::OnDestroyed() {
    ClearCallbacks();
    SetSdkApi(nullptr);
}

bool SDKManager::Deliver(const std::string& method, const std::string& text) {
    auto it = Handlers().find(method);
    if (it == Handlers().end()) return false;
    it->second(*this, text);
    return true;
}

void SDKManager::InitCrashReporter() {
    if (Logger::isDebugBuild()) return;
    const std::string tags = "version: " + std::to_string(kEngineVersion) +
                             "\nchannel: " + GetSDKVersion() +
                             "\nappId: " + AppConfig::GetCrashReportAppId() + "\n";
    qv::SetCrashReporter([tags](const qv::CrashReport& report) {
        qv::CrashReport tagged = report;
        tagged.stack = tags + report.stack;
        qv::WriteCrashReportFile(tagged);
    });
}

void SDKManager::OnApplicationFocus(bool focus) {
    RunSlot(slots().m_applicationFocusCallback, focus);
}

void SDKManager::OnOpenCameraResult(const std::string& result) {
    Logger::Log("OnOpenCameraResult: " + result);
    ReadyToUpload(result);
}

void SDKManager::OnOpenAlbumResult(const std::string& result) {
    Logger::Log("OnOpenAlbumResult: " + result);
    if (slots().m_openAlbumCallback.callback)
        slots().m_openAlbumCallback.Run(result);
    else
        ReadyToUpload(result);
}

void SDKManager::OnCaptureScreenResult(const std::string& result) {
    Logger::Log("OnCaptureScreenResult: " + result);
    slots().m_captureScreenCallback.Run(result);
}

void SDKManager::OnBatteryLevelChanged(const std::string& level) {
    RunSlot(slots().m_batteryLevelCallback, level);
}
void SDKManager::OnBatteryStateChanged(const std::string& state) {
    RunSlot(slots().m_batteryStateCallback, state);
}
void SDKManager::OnNetworkChanged(const std::string& status) {
    RunSlot(slots().m_networkCallback, status);
}
void SDKManager::OnScreenRotated(const std::string& orientation) {
    RunSlot(slots().m_screenRotatedCallback, orientation);
}
void SDKManager::OnGyroscopeCallBack(const std::string& data) {
    RunSlot(slots().m_gyroscopeCallBack, data);
}
void SDKManager::OnAccelerometerCallBack(const std::string& data) {
    RunSlot(slots().m_accelerometerCallBack, data);
}

void SDKManager::OnStartPlayRecordCallBack() {
    Logger::Log("OnStartPlayRecordCallBack");
    RunSlot(slots().m_startPlayCallback);
}

void SDKManager::OnStopPlayRecordCallBack() {
    Logger::Log("OnStopPlayRecordCallBack");
    RunSlot(slots().m_stopPlayCallback);
}

void SDKManager::OnStartRecordCallBack(const std::string& result) {
    Logger::Log("OnStartRecordCallBack: " + result);
    slots().m_startRecordCallback.Run(result);
}

void SDKManager::OnStopRecordCallBack() {
    Logger::Log("OnStopRecordCallBack");
    RunSlot(slots().m_stopRecordCallback);
}

void SDKManager::OnRealStartRecordCallBack(const std::string& result) {
    RunSlot(slots().m_realStarCallback, result);
}
void SDKManager::OnInit(const std::string& result) {
    RunSlot(slots().m_initCallback, result);
}
void SDKManager::OnLogin(const std::string& result) {
    RunSlot(slots().m_loginCallback, result);
}
void SDKManager::OnLogout(const std::string& result) {
    RunSlot(slots().m_logoutCallback, result);
}
void SDKManager::OnPurchase(const std::string& result) {
    RunSlot(slots().m_purchaseCallback, result);
}
void SDKManager::OnExtraAPI(const std::string& result) {
    RunSlot(slots().m_extraAPICallback, result);
}
void SDKManager::OnExitNoUI(const std::string& result) {
    RunSlot(slots().m_exitNoUICallback, result);
}

void SDKManager::QuickFixClient() {
    ResourceFileBook::instance()->QuickFixClient();
    if (auto* gm = GameManager::instance()) gm->Relaunch();
}

void SDKManager::OnCleanDiskCallback() {
    ResourceFileBook::instance()->UpdateFreeDiskSize();
    slots().m_cleanDiskCallback.Run();
}

void SDKManager::OnPushNotifedCallback(const std::string& data) {
    slots().m_pushNotifedCallback.Run(data);
}

}  // namespace QVGame
