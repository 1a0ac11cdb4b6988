// SDKManager's photo, recording and disk flows, the native log and the callback registry.
#include "core/Logger.h"
#include "platform/SDKManager.h"
#include "platform/SdkSlots.h"

namespace QVGame {
namespace {

SdkSlots& slots() {
    // The slots are one shared object, reached through this short name by the flows and the
    // Register calls.
    return SdkSlots::Get();
}

}  // namespace

std::string SDKManager::GetBuildTime() {
    ISdkApi* api = Api();
    if (!api) {
        // Unlike the plain forwarders, this getter and GetFreeDiskSpace log an error when the SDK
        // object is missing.
        Logger::LogError("sdkApi is not initialized, but you are trying to access it!");
        return "";
    }
    return api->GetBuildTime();
}

int64_t SDKManager::GetFreeDiskSpace(const std::string& storagePath) {
    ISdkApi* api = Api();
    if (!api) {
        Logger::LogError("sdkApi is not inited");
        // -1 keeps a missing SDK object distinct from a disk with 0 free.
        return -1;
    }
    return api->GetFreeDiskSpace(storagePath);
}

// The console thread's call: it reads the SDK object once and never waits for the main thread.
void SDKManager::LogToNative(const std::string& msg, int type) {
    // An owning reference is taken here and not the raw pointer of Api(), so the object stays
    // alive during the call even if the main thread replaces it meanwhile.
    if (Engine::Ref<ISdkApi> api = SdkSlots::Api()) api->LogToNative(msg, type);
}

void SDKManager::OpenCamera(const std::string& path, int width, int height, const std::string& key,
                            const std::string& oldKey) {
    ISdkApi* api = Api();
    if (!api) return;
    // The folder must exist before the host is asked to write the photo. If making it fails, the
    // error leaves here with the upload parameters untouched and the camera unopened. An empty
    // path has no folder to make.
    if (!path.empty()) MakeFolderOf(path);
    // The agent learns the path and keys before the camera opens, so they are in place when the
    // photo comes back. Without an agent the camera opens all the same.
    if (ICloud* agent = icloud()) agent->SetUploadParams(path, key, oldKey);
    api->OpenCamera(path, width, height);
}

void SDKManager::OpenAlbumAndUpload(const std::string& path, int width, int height,
                                    const std::string& key, const std::string& oldKey) {
    ISdkApi* api = Api();
    if (!api) return;
    if (!path.empty()) MakeFolderOf(path);
    // This ends in the same host call as OpenAlbum; the difference is that it leaves upload
    // parameters with the agent and stores no callback.
    if (ICloud* agent = icloud()) agent->SetUploadParams(path, key, oldKey);
    api->OpenAlbum(path, width, height);
}

void SDKManager::OpenAlbum(const std::string& path, int width, int height,
                           const TextCallback& openAlbumCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    if (!path.empty()) MakeFolderOf(path);
    // Stored only after the folder is made, so a failure there leaves the earlier callback in its
    // slot.
    slots().m_openAlbumCallback.Set(openAlbumCallback);
    api->OpenAlbum(path, width, height);
}

void SDKManager::CaptureScreen(const std::string& path, int width, int height,
                               const TextCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    MakeFolderOf(path);
    slots().m_captureScreenCallback.Set(callback);
    api->CaptureScreen(path, width, height);
}

void SDKManager::GoToCleanDisk(const VoidCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    slots().m_cleanDiskCallback.Set(callback);
    api->GoToCleanDisk();
}

void SDKManager::StartPlayRecord(const std::string& path, const VoidCallback& startCallback,
                                 const VoidCallback& stopCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    // The host is called first, so if it throws, the earlier callbacks stay. Storing them
    // afterwards loses nothing: the host's messages wait in a queue that the main thread empties,
    // so none is delivered before this function returns.
    api->StartPlayRecord(path);
    slots().m_startPlayCallback = startCallback;
    slots().m_stopPlayCallback = stopCallback;
}

void SDKManager::StopPlayRecord(const VoidCallback& stopCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    api->StopPlayRecord();
    // This replaces the stop callback given to StartPlayRecord. After StartPlayRecord(p, a, b) and
    // StopPlayRecord(c), the slot holds c and b is gone.
    slots().m_stopPlayCallback = stopCallback;
}

void SDKManager::StartRecord(const std::string& path, const TextCallback& callback,
                             const TextCallback& callBack1, bool isTrans) {
    ISdkApi* api = Api();
    if (!api) return;
    MakeFolderOf(path);
    api->StartRecord(path, isTrans);
    // Both callbacks are replaced together once the host has accepted the start; a throw above
    // keeps the previous pair.
    slots().m_startRecordCallback.Set(callback);
    slots().m_realStarCallback = callBack1;
}

void SDKManager::StopRecord(const VoidCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    api->StopRecord();
    slots().m_stopRecordCallback = callback;
}

std::string SDKManager::GetSDKVersion() {
    ISdkApi* api = Api();
    // The SDK object is asked directly because SDKManager::GetExtraKey would answer "No SDKAPI"
    // when there is none.
    return api ? api->GetExtraKey(1010) : "";
}

void SDKManager::ShakePhone() {
    // Only a log line is written; the SDK object is not consulted.
    Logger::Log("[SDKManager] this device cannot vibrate");
}

void SDKManager::RegisterInit(const TextCallback& callback) {
    // Each Register call below overwrites its one slot, so the last callback wins and there is no
    // list of listeners. None of them needs an SDK object, so they can run before one is in place.
    slots().m_initCallback = callback;
}
void SDKManager::RegisterLogin(const TextCallback& callback) {
    slots().m_loginCallback = callback;
}
void SDKManager::RegisterLogout(const TextCallback& callback) {
    slots().m_logoutCallback = callback;
}
void SDKManager::RegisterPurchase(const TextCallback& callback) {
    slots().m_purchaseCallback = callback;
}
void SDKManager::RegisterExitNoUI(const TextCallback& callback) {
    slots().m_exitNoUICallback = callback;
}
void SDKManager::RegisterExtraCallback(const TextCallback& callback) {
    slots().m_extraAPICallback = callback;
}
void SDKManager::RegisterBatteryLevelCallback(const TextCallback& callback) {
    slots().m_batteryLevelCallback = callback;
}
void SDKManager::RegisterBatteryStateCallback(const TextCallback& callback) {
    slots().m_batteryStateCallback = callback;
}
void SDKManager::RegisterNetworkCallback(const TextCallback& callback) {
    slots().m_networkCallback = callback;
}
void SDKManager::RegisterScreenRotatedCallback(const TextCallback& callback) {
    slots().m_screenRotatedCallback = callback;
}
void SDKManager::RegisterGyroscopeCallback(const TextCallback& callback) {
    slots().m_gyroscopeCallBack = callback;
}
void SDKManager::RegisterAccelerometerCallback(const TextCallback& callback) {
    slots().m_accelerometerCallBack = callback;
}
void SDKManager::RegisterPushNotifedCallback(const TextCallback& callback) {
    // This slot is filled through Set, like those for the album, the screen capture, the disk
    // cleaning and the start of a recording, and not by plain assignment.
    slots().m_pushNotifedCallback.Set(callback);
}
void SDKManager::RegisterApplicationFocusCallback(const BoolCallback& callback) {
    slots().m_applicationFocusCallback = callback;
}

void SDKManager::ClearCallbacks() {
    slots().Clear();
    // The agent holds its callbacks outside the slots, so they need a clearing of their own. The
    // agent itself stays in place.
    if (ICloud* agent = icloud()) agent->ClearCallbacks();
}

}  // namespace QVGame
