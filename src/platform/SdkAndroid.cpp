/*
 * Carries the SDK calls over JNI to one Java object, which the constructor reads from a static
 * field of the host class and holds for the adapter's lifetime. Nearly every method hands its
 * arguments to the Java method of the matching name and returns the answer, with the C++ return
 * type chosen by the template argument. Logging takes another path: it picks a function by message
 * type, finds it in a native library and calls it without Java. The Java host must therefore be
 * reachable when the adapter is built, while the log library is first needed at the first log
 * message.
 */
#include "platform/SdkAndroid.h"

#include <dlfcn.h>

#include <atomic>

#include "base/Error.h"
#include "host/JavaCall.h"

namespace QVGame {
namespace {

using NativeLog = void (*)(const char*);

// The address of one native log function, looked up on its first call. A failed look-up is
// tried again on the next call; two threads that look up at once find the same address.
NativeLog FindNativeLog(const std::string& name) {
    // Static storage starts as null, and null means not looked up yet. The atomics let several
    // threads log without a lock.
    static std::atomic<NativeLog> cache[3];
    // Slot 2 takes every other name. That works because NativeLogFunction yields just three names,
    // so the slot holds only jni_logd; a fourth name would share it and get the wrong function, so
    // it needs a slot of its own.
    const int slot = name == "jni_loge" ? 0 : name == "jni_logw" ? 1 : 2;
    if (NativeLog f = cache[slot].load()) return f;
    // RTLD_NODELETE keeps the library mapped, so the cached addresses stay valid for the life of
    // the process. The handle is not closed.
    void* lib = ::dlopen("libJNIHelper.so", RTLD_NOW | RTLD_NODELETE);
    void* f = lib ? ::dlsym(lib, name.c_str()) : nullptr;
    // A missing library and a missing function end in the same error. It is thrown before the slot
    // is written, which is why a later call can try again.
    if (!f) throw Engine::Error("not supported: " + name + " (no native log library)");
    cache[slot] = reinterpret_cast<NativeLog>(f);
    return cache[slot];
}

jobject Host(const std::shared_ptr<qv::JavaRef>& ref) {
    // An absent reference becomes a null jobject, so the callers need no check before
    // dereferencing the pointer.
    return ref ? ref->get() : nullptr;
}

}  // namespace

SdkAndroid::SdkAndroid() {
    JNIEnv* env = qv::JavaHost::Env();
    // Local references made in this scope end with the frame, so the host object is kept through a
    // JavaRef and not as a raw jobject.
    qv::JavaLocalFrame frame(env, 4);
    jclass cls = qv::JavaHost::FindClass(env, kHostClass);
    // The field is read once. If Java later stores another object there, this adapter goes on
    // calling the first one.
    sdkApi_ = std::make_shared<qv::JavaRef>(env, qv::JavaHost::StaticField(env, cls, "sdkApi"));
}

SdkAndroid::~SdkAndroid() = default;

// Doubles each percent sign so that a printf-style function prints the message as it was: "50% of
// %s" becomes "50%% of %s" with the second sign doubled as well, and no conversion is left to look
// for arguments that were not passed.
std::string SdkAndroid::EscapePercent(const std::string& msg) {
    std::string out;
    // This is only the least size needed; each percent sign adds one character, and the string
    // grows by itself.
    out.reserve(msg.size());
    for (char c : msg) {
        out.push_back(c);
        if (c == '%') out.push_back('%');
    }
    return out;
}

// Types 0, 1 and 4 share the error function and 2 has the warning one. Everything else, such as 3
// or a negative number, falls to jni_logd, so no type is rejected.
std::string SdkAndroid::NativeLogFunction(int type) {
    switch (type) {
        case 0:
        case 1:
        case 4:
            return "jni_loge";
        case 2:
            return "jni_logw";
        default:
            return "jni_logd";
    }
}

void SdkAndroid::LogToNative(const std::string& msg, int type) {
    // Neither sdkApi_ nor JNI is touched, so a thread that is not attached to Java can log. For
    // type 2 and "80%", jni_logw receives "80%%". The escaped string is a temporary that lives
    // until the call returns, so the log function must not keep the pointer. A failed look-up
    // throws to the caller.
    FindNativeLog(NativeLogFunction(type))(EscapePercent(msg).c_str());
}

std::string SdkAndroid::GetDeviceIDFA() {
    // A fixed answer: Java is not asked.
    return "";
}

std::string SdkAndroid::GetBuildTime() {
    // The template argument names the type expected back from Java, and the text names the method.
    // The compiler cannot check either against the Java class, so a rename there has to be
    // repeated here.
    return qv::java::Call<std::string>(Host(sdkApi_), "getBuildTime");
}

std::string SdkAndroid::GetDefaultLanguage() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getDefaultLanguage");
}

void SdkAndroid::OnGameLaunched() {
    qv::java::Call<void>(Host(sdkApi_), "onGameLaunched");
}

void SdkAndroid::ShowSplash() {
    qv::java::Call<void>(Host(sdkApi_), "showSplash");
}

void SdkAndroid::OnLaunchError() {
    qv::java::Call<void>(Host(sdkApi_), "onLaunchError");
}

void SdkAndroid::OnLaunchFail() {
    qv::java::Call<void>(Host(sdkApi_), "onLaunchFail");
}

void SdkAndroid::OnRestartError() {
    qv::java::Call<void>(Host(sdkApi_), "onRestartError");
}

void SdkAndroid::RelaunchGame() {
    qv::java::Call<void>(Host(sdkApi_), "relaunchGame");
}

void SdkAndroid::OpenCamera(const std::string& path, int width, int height) {
    // The path arrives with its folder already made by SDKManager when it is not empty. The call
    // returns no photo; the result comes back later as a host message.
    qv::java::Call<void>(Host(sdkApi_), "openCamera", path, width, height);
}

void SdkAndroid::OpenAlbum(const std::string& path, int width, int height) {
    qv::java::Call<void>(Host(sdkApi_), "openAlbum", path, width, height);
}

void SdkAndroid::CaptureScreen(const std::string& path, int width, int height) {
    qv::java::Call<void>(Host(sdkApi_), "captureScreen", path, width, height);
}

int64_t SdkAndroid::GetFreeDiskSpace(const std::string& storagePath) {
    // The answer is read as 64 bits, since 32 would end at 2147483647.
    return qv::java::Call<int64_t>(Host(sdkApi_), "getFreeDiskSpace", storagePath);
}

void SdkAndroid::GoToCleanDisk() {
    qv::java::Call<void>(Host(sdkApi_), "goToCleanDisk");
}

void SdkAndroid::CopyToClipboard(const std::string& text) {
    qv::java::Call<void>(Host(sdkApi_), "copyToClipboard", text);
}

std::string SdkAndroid::GetClipboardStr() {
    // The one Java name that differs from the C++ name by more than its first letter.
    return qv::java::Call<std::string>(Host(sdkApi_), "getClipboardString");
}

std::string SdkAndroid::GetDeviceUID() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getDeviceUID");
}

float SdkAndroid::GetBatteryLevel() {
    return qv::java::Call<float>(Host(sdkApi_), "getBatteryLevel");
}

int SdkAndroid::GetBatteryState() {
    // int32_t is the width of a Java int, and the result is returned as a plain int.
    return qv::java::Call<int32_t>(Host(sdkApi_), "getBatteryState");
}

int SdkAndroid::GetScreenOri() {
    return qv::java::Call<int32_t>(Host(sdkApi_), "getScreenOri");
}

void SdkAndroid::SetScreenBrightness(float value) {
    qv::java::Call<void>(Host(sdkApi_), "setScreenBrightness", value);
}

float SdkAndroid::GetScreenBrightness() {
    return qv::java::Call<float>(Host(sdkApi_), "getScreenBrightness");
}

int SdkAndroid::GetNetworkStatus() {
    return qv::java::Call<int32_t>(Host(sdkApi_), "getNetworkStatus");
}

int SdkAndroid::GetNetworkType() {
    return qv::java::Call<int32_t>(Host(sdkApi_), "getNetworkType");
}

int SdkAndroid::GetSIMOperator() {
    return qv::java::Call<int32_t>(Host(sdkApi_), "getSIMOperator");
}

std::string SdkAndroid::GetOSVersion() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getOSVersion");
}

std::string SdkAndroid::GetDeviceIMEI() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getDeviceIMEI");
}

std::string SdkAndroid::GetDeviceId() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getDeviceId");
}

std::string SdkAndroid::GetPackageName() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getPackageName");
}

std::string SdkAndroid::GetMacAddress() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getMacAddress");
}

std::string SdkAndroid::GetVersionCode() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getVersionCode");
}

std::string SdkAndroid::GetVersionName() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getVersionName");
}

std::string SdkAndroid::GetObbPath(const std::string& name) {
    return qv::java::Call<std::string>(Host(sdkApi_), "getObbPath", name);
}

bool SdkAndroid::IsSensorOpened(int sensorType) {
    return qv::java::Call<bool>(Host(sdkApi_), "isSensorOpened", sensorType);
}

void SdkAndroid::OpenSensor(int sensorType) {
    qv::java::Call<void>(Host(sdkApi_), "openSensor", sensorType);
}

void SdkAndroid::CloseSensor(int sensorType) {
    qv::java::Call<void>(Host(sdkApi_), "closeSensor", sensorType);
}

void SdkAndroid::StartPlayRecord(const std::string& path) {
    qv::java::Call<void>(Host(sdkApi_), "startPlayRecord", path);
}

void SdkAndroid::StopPlayRecord() {
    qv::java::Call<void>(Host(sdkApi_), "stopPlayRecord");
}

void SdkAndroid::StartRecord(const std::string& path, bool isTrans) {
    // The flag goes to Java as a boolean after the path; SDKManager stores the callbacks itself
    // and passes none of them on.
    qv::java::Call<void>(Host(sdkApi_), "startRecord", path, isTrans);
}

void SdkAndroid::StopRecord() {
    qv::java::Call<void>(Host(sdkApi_), "stopRecord");
}

void SdkAndroid::SaveNotDisturbTime(const std::string& startTime, const std::string& endTime) {
    qv::java::Call<void>(Host(sdkApi_), "saveNotDisturbTime", startTime, endTime);
}

void SdkAndroid::ClearNotice(int noticeCode) {
    qv::java::Call<void>(Host(sdkApi_), "clearNotice", noticeCode);
}

void SdkAndroid::SendNormalNotice(const std::string& title, const std::string& content,
                                  int64_t actionTime, int noticeCode) {
    // JNI finds a method by name and signature, so order and width belong to the contract with
    // Java: two strings, a 64-bit value, then a 32-bit one.
    qv::java::Call<void>(Host(sdkApi_), "sendNormalNotice", title, content, actionTime, noticeCode);
}

void SdkAndroid::SendActNotice(const std::string& timeInfo, const std::string& title,
                               const std::string& content, int noticeCode) {
    qv::java::Call<void>(Host(sdkApi_), "sendActNotice", timeInfo, title, content, noticeCode);
}

void SdkAndroid::ExtraNotificationAPI(int flag, const std::string& noticesInfo) {
    qv::java::Call<void>(Host(sdkApi_), "extraNotificationAPI", flag, noticesInfo);
}

bool SdkAndroid::IsInited() {
    // Asked of Java every time; no state is cached on this side.
    return qv::java::Call<bool>(Host(sdkApi_), "isInited");
}

void SdkAndroid::Login() {
    qv::java::Call<void>(Host(sdkApi_), "login");
}

void SdkAndroid::Logout() {
    qv::java::Call<void>(Host(sdkApi_), "logout");
}

void SdkAndroid::Purchase(const std::string& productJson) {
    qv::java::Call<void>(Host(sdkApi_), "purchase", productJson);
}

void SdkAndroid::ExtraAPI(int flag, const std::string& exInfo) {
    qv::java::Call<void>(Host(sdkApi_), "extraAPI", flag, exInfo);
}

void SdkAndroid::QuitGame(bool force) {
    qv::java::Call<void>(Host(sdkApi_), "quitGame", force);
}

void SdkAndroid::OpenURL(const std::string& url) {
    qv::java::Call<void>(Host(sdkApi_), "openURL", url);
}

std::string SdkAndroid::GetChannel() {
    return qv::java::Call<std::string>(Host(sdkApi_), "getChannel");
}

std::string SdkAndroid::GetExtraKey(int flag) {
    // The flag is passed on as it is. SDKManager::GetSDKVersion arrives here with 1010.
    return qv::java::Call<std::string>(Host(sdkApi_), "getExtraKey", flag);
}

}  // namespace QVGame
