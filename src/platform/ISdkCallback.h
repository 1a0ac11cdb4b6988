#pragma once
// The host's messages to SDKManager, each with at most one text that reaches Lua unchanged.
// They arrive by method name on the main thread.
#include <string>

class ISdkCallback {
public:
    virtual ~ISdkCallback() = default;

    virtual void OnOpenCameraResult(const std::string& result) = 0;
    virtual void OnOpenAlbumResult(const std::string& result) = 0;
    virtual void OnCaptureScreenResult(const std::string& result) = 0;
    virtual void OnBatteryLevelChanged(const std::string& level) = 0;
    virtual void OnBatteryStateChanged(const std::string& state) = 0;
    virtual void OnNetworkChanged(const std::string& status) = 0;
    virtual void OnScreenRotated(const std::string& orientation) = 0;
    virtual void OnGyroscopeCallBack(const std::string& data) = 0;
    virtual void OnAccelerometerCallBack(const std::string& data) = 0;
    virtual void OnStartPlayRecordCallBack() = 0;
    virtual void OnStopPlayRecordCallBack() = 0;
    virtual void OnStartRecordCallBack(const std::string& result) = 0;
    virtual void OnStopRecordCallBack() = 0;
    virtual void OnRealStartRecordCallBack(const std::string& result) = 0;
    virtual void OnInit(const std::string& result) = 0;
    virtual void OnLogin(const std::string& result) = 0;
    virtual void OnLogout(const std::string& result) = 0;
    virtual void OnPurchase(const std::string& result) = 0;
    virtual void OnExtraAPI(const std::string& result) = 0;
    virtual void OnExitNoUI(const std::string& result) = 0;
    virtual void QuickFixClient() = 0;
    virtual void OnCleanDiskCallback() = 0;
    virtual void OnPushNotifedCallback(const std::string& data) = 0;
};
