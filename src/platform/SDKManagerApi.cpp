// The plain forwarders of SDKManager: each calls the SDK object, or answers its fallback.
#include "platform/SDKManager.h"

namespace QVGame {

std::string SDKManager::GetDefaultLanguage() {
    // The pointer is fetched anew on each call and not kept, because SetSdkApi can replace or drop
    // the object between two calls. The conditional's type is std::string, so the "" fallback
    // becomes an empty string and not a dangling pointer.
    ISdkApi* api = Api();
    return api ? api->GetDefaultLanguage() : "";
}

void SDKManager::OnGameLaunched() {
    // A call without a result is skipped when there is no SDK object, and the caller gets no sign
    // that nothing happened.
    if (ISdkApi* api = Api()) api->OnGameLaunched();
}

void SDKManager::ShowSplash() {
    if (ISdkApi* api = Api()) api->ShowSplash();
}

void SDKManager::OnLaunchError() {
    if (ISdkApi* api = Api()) api->OnLaunchError();
}

void SDKManager::OnLaunchFail() {
    if (ISdkApi* api = Api()) api->OnLaunchFail();
}

void SDKManager::OnRestartError() {
    if (ISdkApi* api = Api()) api->OnRestartError();
}

void SDKManager::RelaunchGame() {
    if (ISdkApi* api = Api()) api->RelaunchGame();
}

void SDKManager::CopyToClipboard(const std::string& text) {
    if (ISdkApi* api = Api()) api->CopyToClipboard(text);
}

std::string SDKManager::GetClipboardStr() {
    ISdkApi* api = Api();
    return api ? api->GetClipboardStr() : "";
}

std::string SDKManager::GetDeviceUID() {
    ISdkApi* api = Api();
    return api ? api->GetDeviceUID() : "";
}

float SDKManager::GetBatteryLevel() {
    ISdkApi* api = Api();
    // Without an SDK object the answer is 1, while the brightness getter answers 0, so code that
    // acts on a low level is not set off.
    return api ? api->GetBatteryLevel() : 1;
}

int SDKManager::GetBatteryState() {
    ISdkApi* api = Api();
    // The fallback is -1 here, unlike the 0 of the other int getters in this file.
    return api ? api->GetBatteryState() : -1;
}

int SDKManager::GetScreenOri() {
    ISdkApi* api = Api();
    return api ? api->GetScreenOri() : 0;
}

void SDKManager::SetScreenBrightness(float value) {
    if (ISdkApi* api = Api()) api->SetScreenBrightness(value);
}

float SDKManager::GetScreenBrightness() {
    ISdkApi* api = Api();
    // With no SDK object this stays 0 whatever was passed to SetScreenBrightness, since that call
    // is then dropped too.
    return api ? api->GetScreenBrightness() : 0;
}

int SDKManager::GetNetworkStatus() {
    ISdkApi* api = Api();
    // A 0 may come from the host or from the fallback; a caller that must tell them apart has to
    // check sdkApi() first.
    return api ? api->GetNetworkStatus() : 0;
}

int SDKManager::GetNetworkType() {
    ISdkApi* api = Api();
    return api ? api->GetNetworkType() : 0;
}

int SDKManager::GetSIMOperator() {
    ISdkApi* api = Api();
    return api ? api->GetSIMOperator() : 0;
}

std::string SDKManager::GetOSVersion() {
    ISdkApi* api = Api();
    return api ? api->GetOSVersion() : "";
}

std::string SDKManager::GetDeviceIDFA() {
    ISdkApi* api = Api();
    return api ? api->GetDeviceIDFA() : "";
}

std::string SDKManager::GetDeviceIMEI() {
    ISdkApi* api = Api();
    return api ? api->GetDeviceIMEI() : "";
}

std::string SDKManager::GetDeviceId() {
    ISdkApi* api = Api();
    return api ? api->GetDeviceId() : "";
}

std::string SDKManager::GetPackageName() {
    ISdkApi* api = Api();
    return api ? api->GetPackageName() : "";
}

std::string SDKManager::GetMacAddress() {
    ISdkApi* api = Api();
    return api ? api->GetMacAddress() : "";
}

std::string SDKManager::GetVersionCode() {
    ISdkApi* api = Api();
    // The code travels as text, so a caller that parses it as a number must cope with the empty
    // string.
    return api ? api->GetVersionCode() : "";
}

std::string SDKManager::GetVersionName() {
    ISdkApi* api = Api();
    return api ? api->GetVersionName() : "";
}

std::string SDKManager::GetObbPath(const std::string& name) {
    ISdkApi* api = Api();
    return api ? api->GetObbPath(name) : "";
}

bool SDKManager::IsSensorOpened(int sensorType) {
    ISdkApi* api = Api();
    // False covers both a closed sensor and a missing SDK object. In the second case OpenSensor
    // does nothing, so opening and asking again still gives false.
    return api ? api->IsSensorOpened(sensorType) : false;
}

void SDKManager::OpenSensor(int sensorType) {
    if (ISdkApi* api = Api()) api->OpenSensor(sensorType);
}

void SDKManager::CloseSensor(int sensorType) {
    if (ISdkApi* api = Api()) api->CloseSensor(sensorType);
}

void SDKManager::SaveNotDisturbTime(const std::string& startTime, const std::string& endTime) {
    // Both times go on as text exactly as given; no format or order of start and end is checked
    // here.
    if (ISdkApi* api = Api()) api->SaveNotDisturbTime(startTime, endTime);
}

void SDKManager::ClearNotice(int noticeCode) {
    if (ISdkApi* api = Api()) api->ClearNotice(noticeCode);
}

void SDKManager::SendNormalNotice(const std::string& title, const std::string& content,
                                  int64_t actionTime, int noticeCode) {
    // actionTime stays 64 bits wide all the way to the SDK object. noticeCode is the one value
    // that ClearNotice later has to name a notice by.
    if (ISdkApi* api = Api()) api->SendNormalNotice(title, content, actionTime, noticeCode);
}

void SDKManager::SendActNotice(const std::string& timeInfo, const std::string& title,
                               const std::string& content, int noticeCode) {
    if (ISdkApi* api = Api()) api->SendActNotice(timeInfo, title, content, noticeCode);
}

void SDKManager::ExtraNotificationAPI(int flag, const std::string& noticesInfo) {
    if (ISdkApi* api = Api()) api->ExtraNotificationAPI(flag, noticesInfo);
}

bool SDKManager::IsInited() {
    ISdkApi* api = Api();
    // False also when there is no SDK object, so a loop that waits for true would not end in that
    // case.
    return api ? api->IsInited() : false;
}

void SDKManager::Login() {
    // Nothing is returned: the outcome arrives later as a host message for the callback given to
    // RegisterLogin. Without an SDK object no login is asked for, so there is no outcome to wait
    // for.
    if (ISdkApi* api = Api()) api->Login();
}

void SDKManager::Logout() {
    if (ISdkApi* api = Api()) api->Logout();
}

void SDKManager::Purchase(const std::string& productJson) {
    // The text is passed on without being parsed, so malformed JSON is first noticed beyond this
    // call.
    if (ISdkApi* api = Api()) api->Purchase(productJson);
}

void SDKManager::ExtraAPI(int flag, const std::string& exInfo) {
    if (ISdkApi* api = Api()) api->ExtraAPI(flag, exInfo);
}

void SDKManager::QuitGame(bool force) {
    if (ISdkApi* api = Api()) api->QuitGame(force);
}

void SDKManager::OpenURL(const std::string& url) {
    if (ISdkApi* api = Api()) api->OpenURL(url);
}

std::string SDKManager::GetChannel() {
    ISdkApi* api = Api();
    // The fallback is not empty, so a test with empty() does not detect a missing SDK object.
    return api ? api->GetChannel() : "No SDKAPI";
}

std::string SDKManager::GetExtraKey(int flag) {
    ISdkApi* api = Api();
    // GetSDKVersion does not come through here: it asks the SDK object for key 1010 itself, which
    // is how its fallback can be "" and not this text.
    return api ? api->GetExtraKey(flag) : "No SDKAPI";
}

}  // namespace QVGame
