#pragma once
// ISdkApi for a desktop without a Java host: settings from "appconfig.txt" in the working
// directory (read once; a file added later is not seen), the build time from the packaged
// file "AssetOptimize/sssss", the launch reports as dialogs, and fixed or local answers to the
// device questions. Host services that a desktop lacks (camera, album, sensors, notices,
// login, purchase) do nothing. Main thread, except LogToNative.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "platform/ISdkApi.h"

namespace qv {
struct NetworkInterface;
}

namespace QVGame {

class SdkPC : public ISdkApi {
public:
    QV_HIDDEN static constexpr const char* FileListName = "AssetOptimize/sssss";

    SdkPC();
    ~SdkPC() override;

    // The settings file's lines: "#" comments and blank lines skipped; "name = value" with
    // both trimmed; text after a second "=" dropped; a later line wins.
    static std::map<std::string, std::string> ParseAppConfig(const std::string& text);
    // The first wireless or Ethernet interface that is up; "" when none is.
    QV_HIDDEN QV_NOSLOT static std::string PickMacAddress(
        const std::vector<qv::NetworkInterface>& list);

    void StartSDKRecord(const std::string& path);
    void StopSDKRecord();

    std::string GetBuildTime() override;
    std::string GetDefaultLanguage() override;
    void OnGameLaunched() override;
    void ShowSplash() override;
    void OnLaunchError() override;
    void OnLaunchFail() override;
    void OnRestartError() override;
    void LogToNative(const std::string& msg, int type) override;
    void RelaunchGame() override;
    void OpenCamera(const std::string& path, int width, int height) override;
    void OpenAlbum(const std::string& path, int width, int height) override;
    void CaptureScreen(const std::string& path, int width, int height) override;
    int64_t GetFreeDiskSpace(const std::string& storagePath) override;
    void GoToCleanDisk() override;
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboardStr() override;
    std::string GetDeviceUID() override;
    float GetBatteryLevel() override;
    int GetBatteryState() override;
    int GetScreenOri() override;
    void SetScreenBrightness(float value) override;
    float GetScreenBrightness() override;
    int GetNetworkStatus() override;
    int GetNetworkType() override;
    int GetSIMOperator() override;
    std::string GetOSVersion() override;
    std::string GetDeviceIDFA() override;
    std::string GetDeviceIMEI() override;
    std::string GetDeviceId() override;
    std::string GetPackageName() override;
    std::string GetMacAddress() override;
    std::string GetVersionCode() override;
    std::string GetVersionName() override;
    std::string GetObbPath(const std::string& name) override;
    bool IsSensorOpened(int sensorType) override;
    void OpenSensor(int sensorType) override;
    void CloseSensor(int sensorType) override;
    void StartPlayRecord(const std::string& path) override;
    void StopPlayRecord() override;
    void StartRecord(const std::string& path, bool isTrans) override;
    void StopRecord() override;
    void SaveNotDisturbTime(const std::string& startTime, const std::string& endTime) override;
    void ClearNotice(int noticeCode) override;
    void SendNormalNotice(const std::string& title, const std::string& content, int64_t actionTime,
                          int noticeCode) override;
    void SendActNotice(const std::string& timeInfo, const std::string& title,
                       const std::string& content, int noticeCode) override;
    void ExtraNotificationAPI(int flag, const std::string& noticesInfo) override;
    bool IsInited() override;
    void Login() override;
    void Logout() override;
    void Purchase(const std::string& productJson) override;
    void ExtraAPI(int flag, const std::string& exInfo) override;
    void QuitGame(bool force) override;
    void OpenURL(const std::string& url) override;
    std::string GetChannel() override;
    std::string GetExtraKey(int flag) override;

private:
    std::string Setting(const std::string& name, const std::string& fallback);
    std::optional<std::map<std::string, std::string>> appConfigs_;
    std::optional<std::string> buildTime_;
};

}  // namespace QVGame
