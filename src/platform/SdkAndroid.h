#pragma once
// ISdkApi over the Java host: each operation calls the host SDK object's method of the same
// meaning by name (the static field "sdkApi" of the host activity class, read once when made).
// Log lines go to the host's native log library instead, looked up function by function on
// first use. Host failures, a missing method and a null host object raise Engine::Error.
#include <memory>
#include <string>

#include "base/Annotate.h"
#include "platform/ISdkApi.h"

namespace qv {
class JavaRef;
}

namespace QVGame {

class SdkAndroid : public ISdkApi {
public:
    QV_HIDDEN static constexpr const char* kHostClass = "com.quendar.vq5t.QVBaseActivity";

    // Raises when there is no Java host, or no host class or field.
    SdkAndroid();
    ~SdkAndroid() override;

    // The text with every "%" doubled, as the native log's format expects.
    static std::string EscapePercent(const std::string& msg);
    // The native function for an engine log type: "jni_loge", "jni_logw" or "jni_logd".
    static std::string NativeLogFunction(int type);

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
    std::shared_ptr<qv::JavaRef> sdkApi_;
};

}  // namespace QVGame
