// SDKManager's photo, recording and disk flows, the native log and the callback registry.
#include "core/Logger.h"
#include "platform/SDKManager.h"
#include "platform/SdkSlots.h"

namespace QVGame {
namespace {

SdkSlots& slots() {
    return SdkSlots::Get();
}

}  // namespace

std::string SDKManager::GetBuildTime() {
    ISdkApi* api = Api();
    if (!api) {
        Logger::LogError("sdkApi is not initialized, but you are trying to access it!");
        return "";
    }
    return api->GetBuildTime();
}

int64_t SDKManager::GetFreeDiskSpace(const std::string& storagePath) {
    ISdkApi* api = Api();
    if (!api) {
        Logger::LogError("sdkApi is not inited");
        return -1;
    }
    return api->GetFreeDiskSpace(storagePath);
}

// The console thread's call: it reads the SDK object once and never waits for the main thread.
void SDKManager::LogToNative(const std::string& msg, int type) {
    if (Engine::Ref<ISdkApi> api = SdkSlots::Api()) api->LogToNative(msg, type);
}

void SDKManager::OpenCamera(const std::string& path, int width, int height, const std::string& key,
                            const std::string& oldKey) {
    ISdkApi* api = Api();
    if (!api) return;
    if (!path.empty()) MakeFolderOf(path);
    (void)key, (void)oldKey;  // the upload parameters of the cloud agent
    api->OpenCamera(path, width, height);
}

void SDKManager::OpenAlbumAndUpload(const std::string& path, int width, int height,
                                    const std::string& key, const std::string& oldKey) {
    ISdkApi* api = Api();
    if (!api) return;
    if (!path.empty()) MakeFolderOf(path);
    (void)key, (void)oldKey;
    api->OpenAlbum(path, width, height);
}

void SDKManager::OpenAlbum(const std::string& path, int width, int height,
                           const TextCallback& openAlbumCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    if (!path.empty()) MakeFolderOf(path);
    slots().openAlbum.Set(openAlbumCallback);
    api->OpenAlbum(path, width, height);
}

void SDKManager::CaptureScreen(const std::string& path, int width, int height,
                               const TextCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    MakeFolderOf(path);
    slots().captureScreen.Set(callback);
    api->CaptureScreen(path, width, height);
}

void SDKManager::GoToCleanDisk(const VoidCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    slots().cleanDisk.Set(callback);
    api->GoToCleanDisk();
}

void SDKManager::StartPlayRecord(const std::string& path, const VoidCallback& startCallback,
                                 const VoidCallback& stopCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    api->StartPlayRecord(path);
    slots().startPlay = startCallback;
    slots().stopPlay = stopCallback;
}

void SDKManager::StopPlayRecord(const VoidCallback& stopCallback) {
    ISdkApi* api = Api();
    if (!api) return;
    api->StopPlayRecord();
    slots().stopPlay = stopCallback;
}

void SDKManager::StartRecord(const std::string& path, const TextCallback& callback,
                             const TextCallback& callBack1, bool isTrans) {
    ISdkApi* api = Api();
    if (!api) return;
    MakeFolderOf(path);
    api->StartRecord(path, isTrans);
    slots().startRecord.Set(callback);
    slots().realStart = callBack1;
}

void SDKManager::StopRecord(const VoidCallback& callback) {
    ISdkApi* api = Api();
    if (!api) return;
    api->StopRecord();
    slots().stopRecord = callback;
}

std::string SDKManager::GetSDKVersion() {
    ISdkApi* api = Api();
    return api ? api->GetExtraKey(1010) : "";
}

void SDKManager::ShakePhone() {
    Logger::Log("[SDKManager] this device cannot vibrate");
}

void SDKManager::RegisterInit(const TextCallback& callback) {
    slots().init = callback;
}
void SDKManager::RegisterLogin(const TextCallback& callback) {
    slots().login = callback;
}
void SDKManager::RegisterLogout(const TextCallback& callback) {
    slots().logout = callback;
}
void SDKManager::RegisterPurchase(const TextCallback& callback) {
    slots().purchase = callback;
}
void SDKManager::RegisterExitNoUI(const TextCallback& callback) {
    slots().exitNoUI = callback;
}
void SDKManager::RegisterExtraCallback(const TextCallback& callback) {
    slots().extraAPI = callback;
}
void SDKManager::RegisterBatteryLevelCallback(const TextCallback& callback) {
    slots().batteryLevel = callback;
}
void SDKManager::RegisterBatteryStateCallback(const TextCallback& callback) {
    slots().batteryState = callback;
}
void SDKManager::RegisterNetworkCallback(const TextCallback& callback) {
    slots().network = callback;
}
void SDKManager::RegisterScreenRotatedCallback(const TextCallback& callback) {
    slots().screenRotated = callback;
}
void SDKManager::RegisterGyroscopeCallback(const TextCallback& callback) {
    slots().gyroscope = callback;
}
void SDKManager::RegisterAccelerometerCallback(const TextCallback& callback) {
    slots().accelerometer = callback;
}
void SDKManager::RegisterPushNotifedCallback(const TextCallback& callback) {
    slots().pushNotifed.Set(callback);
}
void SDKManager::RegisterApplicationFocusCallback(const BoolCallback& callback) {
    slots().applicationFocus = callback;
}

void SDKManager::ClearCallbacks() {
    slots().Clear();
}

}  // namespace QVGame
