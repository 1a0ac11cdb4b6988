#pragma once
// The host SDK object, as SDKManager sees it: one operation per host service. Texts pass
// unchanged both ways; the formats belong to the host. An implementation raises
// Engine::Error when the host call fails. A text the host leaves null arrives as "".
#include <cstdint>
#include <string>

#include "base/Ref.h"

namespace QVGame {

class ISdkApi : public Engine::RefCounted {
public:
    ~ISdkApi() override = default;

    virtual std::string GetBuildTime() = 0;
    virtual std::string GetDefaultLanguage() = 0;
    virtual void OnGameLaunched() = 0;
    virtual void ShowSplash() = 0;
    virtual void OnLaunchError() = 0;
    virtual void OnLaunchFail() = 0;
    virtual void OnRestartError() = 0;
    // Any thread (the console's): it must not touch the host object.
    virtual void LogToNative(const std::string& msg, int type) = 0;
    virtual void RelaunchGame() = 0;
    virtual void OpenCamera(const std::string& path, int width, int height) = 0;
    virtual void OpenAlbum(const std::string& path, int width, int height) = 0;
    virtual void CaptureScreen(const std::string& path, int width, int height) = 0;
    virtual int64_t GetFreeDiskSpace(const std::string& storagePath) = 0;
    virtual void GoToCleanDisk() = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetClipboardStr() = 0;
    virtual std::string GetDeviceUID() = 0;
    virtual float GetBatteryLevel() = 0;
    virtual int GetBatteryState() = 0;
    virtual int GetScreenOri() = 0;
    virtual void SetScreenBrightness(float value) = 0;
    virtual float GetScreenBrightness() = 0;
    // 0 not reachable, 1 mobile data, 2 local network, -1 other.
    virtual int GetNetworkStatus() = 0;
    virtual int GetNetworkType() = 0;
    virtual int GetSIMOperator() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetDeviceIDFA() = 0;
    virtual std::string GetDeviceIMEI() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetPackageName() = 0;
    virtual std::string GetMacAddress() = 0;
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetVersionName() = 0;
    virtual std::string GetObbPath(const std::string& name) = 0;
    virtual bool IsSensorOpened(int sensorType) = 0;
    virtual void OpenSensor(int sensorType) = 0;
    virtual void CloseSensor(int sensorType) = 0;
    virtual void StartPlayRecord(const std::string& path) = 0;
    virtual void StopPlayRecord() = 0;
    virtual void StartRecord(const std::string& path, bool isTrans) = 0;
    virtual void StopRecord() = 0;
    virtual void SaveNotDisturbTime(const std::string& startTime, const std::string& endTime) = 0;
    virtual void ClearNotice(int noticeCode) = 0;
    virtual void SendNormalNotice(const std::string& title, const std::string& content,
                                  int64_t actionTime, int noticeCode) = 0;
    virtual void SendActNotice(const std::string& timeInfo, const std::string& title,
                               const std::string& content, int noticeCode) = 0;
    virtual void ExtraNotificationAPI(int flag, const std::string& noticesInfo) = 0;
    virtual bool IsInited() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Purchase(const std::string& productJson) = 0;
    virtual void ExtraAPI(int flag, const std::string& exInfo) = 0;
    virtual void QuitGame(bool force) = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual std::string GetChannel() = 0;
    // 1010 is the SDK version.
    virtual std::string GetExtraKey(int flag) = 0;
};

}  // namespace QVGame
