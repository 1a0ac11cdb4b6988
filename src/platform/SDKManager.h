#pragma once
// The one door between the game and the host SDK object. The component of the boot scene
// wakes once: it becomes `instance` and builds the adapter (the Android one over the Java host
// when there is one, the desktop one otherwise). All other state is static.
//
// Forwarders call the SDK object and return its answer unchanged; without one they answer a
// fixed fallback and call nothing. Nothing here catches: host errors, a folder that cannot be
// made and Lua errors reach the caller. The host's 23 messages are queued from any thread
// and delivered each frame, by method name, to the handlers below, which run Lua's callbacks.
// One-shot callbacks are cleared once they return (a failing one stays set), unless the
// callback stored a new one meanwhile, which is kept.
//
// Main thread only, except LogToNative, which the console thread calls.
#include <cstdint>
#include <optional>
#include <string>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "platform/ISdkApi.h"
#include "platform/ISdkCallback.h"
#include "platform/cloud/ICloud.h"
#include "scene/Component.h"

namespace QVGame {

class SDKManager : public Engine::Component, public ISdkCallback {
public:
    enum class CloudType { ALiYun = 1, TencentYun = 2 };
    using TextCallback = Engine::Callback<void(std::string)>;
    using BoolCallback = Engine::Callback<void(bool)>;
    using VoidCallback = Engine::Callback<void()>;

    SDKManager();
    ~SDKManager() override;

    QV_PROPERTY static SDKManager* instance();
    QV_PROPERTY static ISdkApi* sdkApi();
    // Puts an SDK object in place (null drops it); for tests and for hosts of their own.
    QV_HIDDEN static void SetSdkApi(Engine::Ref<ISdkApi> api);

    static std::string GetBuildTime();
    static std::string GetDefaultLanguage();
    static void OnGameLaunched();
    static void ShowSplash();
    static void OnLaunchError();
    static void OnLaunchFail();
    static void OnRestartError();
    static void LogToNative(const std::string& msg, int type);
    static void RelaunchGame();
    static void OpenCamera(const std::string& path, int width, int height, const std::string& key,
                           const std::string& oldKey);
    static void OpenAlbumAndUpload(const std::string& path, int width, int height,
                                   const std::string& key, const std::string& oldKey);
    static void OpenAlbum(const std::string& path, int width, int height,
                          const TextCallback& openAlbumCallback);
    static void CaptureScreen(const std::string& path, int width, int height,
                              const TextCallback& callback);
    static int64_t GetFreeDiskSpace(const std::string& storagePath);
    static void GoToCleanDisk(const VoidCallback& callback);
    static void CopyToClipboard(const std::string& text);
    static std::string GetClipboardStr();
    static std::string GetDeviceUID();
    static float GetBatteryLevel();
    static int GetBatteryState();
    static int GetScreenOri();
    static void SetScreenBrightness(float value);
    static float GetScreenBrightness();
    static int GetNetworkStatus();
    static int GetNetworkType();
    static int GetSIMOperator();
    static std::string GetOSVersion();
    static std::string GetDeviceIDFA();
    static std::string GetDeviceIMEI();
    static std::string GetDeviceId();
    static std::string GetPackageName();
    static std::string GetMacAddress();
    static std::string GetVersionCode();
    static std::string GetVersionName();
    static std::string GetObbPath(const std::string& name);
    static bool IsSensorOpened(int sensorType);
    static void OpenSensor(int sensorType);
    static void CloseSensor(int sensorType);
    static void StartPlayRecord(const std::string& path, const VoidCallback& startCallback,
                                const VoidCallback& stopCallback);
    static void StopPlayRecord(const VoidCallback& stopCallback);
    static void StartRecord(const std::string& path, const TextCallback& callback,
                            const TextCallback& callBack1, bool isTrans);
    static void StopRecord(const VoidCallback& callback);
    static void SaveNotDisturbTime(const std::string& startTime, const std::string& endTime);
    static void ClearNotice(int noticeCode);
    static void SendNormalNotice(const std::string& title, const std::string& content,
                                 int64_t actionTime, int noticeCode);
    static void SendActNotice(const std::string& timeInfo, const std::string& title,
                              const std::string& content, int noticeCode);
    static void ExtraNotificationAPI(int flag, const std::string& noticesInfo);
    static bool IsInited();
    static void Login();
    static void Logout();
    static void Purchase(const std::string& productJson);
    static void ExtraAPI(int flag, const std::string& exInfo);
    static void QuitGame(bool force);
    static void OpenURL(const std::string& url);
    static std::string GetChannel();
    static std::string GetExtraKey(int flag);
    // The extra key 1010; "" without an SDK object or value.
    static std::string GetSDKVersion();
    static void ShakePhone();

    static void RegisterInit(const TextCallback& callback);
    static void RegisterLogin(const TextCallback& callback);
    static void RegisterLogout(const TextCallback& callback);
    static void RegisterPurchase(const TextCallback& callback);
    static void RegisterExitNoUI(const TextCallback& callback);
    static void RegisterExtraCallback(const TextCallback& callback);
    static void RegisterBatteryLevelCallback(const TextCallback& callback);
    static void RegisterBatteryStateCallback(const TextCallback& callback);
    static void RegisterNetworkCallback(const TextCallback& callback);
    static void RegisterScreenRotatedCallback(const TextCallback& callback);
    static void RegisterGyroscopeCallback(const TextCallback& callback);
    static void RegisterAccelerometerCallback(const TextCallback& callback);
    static void RegisterPushNotifedCallback(const TextCallback& callback);
    static void RegisterApplicationFocusCallback(const BoolCallback& callback);
    static void ClearCallbacks();

    // Cloud storage: one agent, of the type set last (ALiYun unless changed), made by
    // InitCloudAgent, InitOssClient or EnableVarify and polled every frame. A change of type
    // drops the agent with its callbacks and makes one of the new type; the agents keep their
    // credentials and check settings per type. The other calls do nothing without an agent.
    static void SetCloudAgentType(int type);
    static void InitCloudAgent();
    // The agent in place, or null.
    QV_PROPERTY static ICloud* icloud();
    static void EnableVarify(bool bol, const std::string& sceneStr);
    static void RegisterState(const ICloud::StateCallback& callback);
    static void RegisterUploadDownloadCallback(const ICloud::FileCallback& upload,
                                               const ICloud::FileCallback& download);
    static void UploadFileWithParams(const std::string& filePath, const std::string& key,
                                     const std::string& oldKey, bool needVarify);
    static void DownloadFile(const std::string& filePath, const std::string& key);
    static void DeleteFile(const std::string& key, const std::string& localPath);
    static void ResetSDK();
    // An absent region keeps the agent's previous one.
    void InitOssClient(const std::string& key, const std::string& secret,
                       const std::string& endPoint, const std::string& bucket,
                       const std::optional<std::string>& region);

    // Release builds: crash reports carry the engine version, the channel and the app id.
    void InitCrashReporter();
    // Hands a photo to the cloud agent for upload; nothing while there is no agent.
    void ReadyToUpload(const std::string& filePath);
    // The application gained (true) or lost focus.
    void OnApplicationFocus(bool focus);
    // Runs the handler named `method`; false when there is none.
    bool Deliver(const std::string& method, const std::string& text);

    void OnOpenCameraResult(const std::string& result) override;
    void OnOpenAlbumResult(const std::string& result) override;
    void OnCaptureScreenResult(const std::string& result) override;
    void OnBatteryLevelChanged(const std::string& level) override;
    void OnBatteryStateChanged(const std::string& state) override;
    void OnNetworkChanged(const std::string& status) override;
    void OnScreenRotated(const std::string& orientation) override;
    void OnGyroscopeCallBack(const std::string& data) override;
    void OnAccelerometerCallBack(const std::string& data) override;
    void OnStartPlayRecordCallBack() override;
    void OnStopPlayRecordCallBack() override;
    void OnStartRecordCallBack(const std::string& result) override;
    void OnStopRecordCallBack() override;
    void OnRealStartRecordCallBack(const std::string& result) override;
    void OnInit(const std::string& result) override;
    void OnLogin(const std::string& result) override;
    void OnLogout(const std::string& result) override;
    void OnPurchase(const std::string& result) override;
    void OnExtraAPI(const std::string& result) override;
    void OnExitNoUI(const std::string& result) override;
    void QuickFixClient() override;
    void OnCleanDiskCallback() override;
    void OnPushNotifedCallback(const std::string& data) override;

    QV_HIDDEN void Awake() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    static ISdkApi* Api();
    // Makes the folder that holds a photo or recording path.
    static void MakeFolderOf(const std::string& path);
};

}  // namespace QVGame
