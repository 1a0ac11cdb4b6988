/*
 * Answers the engine's platform questions and requests on a desktop, mostly from constants, one
 * settings file and the local system. Settings and build time are read on the first question and
 * kept in the object, while the clipboard text and device id are kept per process. The three
 * failure reports hand a callback to a dialog, and the button pressed later decides whether the
 * client is repaired, relaunched or quit. Requests a desktop cannot serve have empty bodies, so a
 * caller gets neither an error nor a callback from them.
 */
#include "platform/SdkPC.h"

#include "core/ApplicationUtil.h"

#include <sys/utsname.h>

#include <filesystem>
#include <limits>

#include "base/Digest.h"
#include "base/File.h"
#include "base/Log.h"
#include "core/Logger.h"
#include "host/NetworkInterfaces.h"
#include "host/Process.h"
#include "platform/AndroidPlugin.h"
#include "platform/GUIDialogWindow.h"
#include "platform/SDKManager.h"

namespace QVGame {
namespace {

// The early return covers empty and all-blank text; past it a last non-blank character surely
// exists, so the length cannot wrap. For "  a b \r" the first is at 2 and the last at 4, which
// gives 3 characters, "a b".
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Kept for the process: the engine has no system clipboard of its own yet.
std::string& Clipboard() {
    static std::string text;
    return text;
}

// The first path that exists decides, even if its text is blank. The error_code form of exists
// turns a failed lookup into "not there" instead of an exception. With neither file the result is
// "".
std::string MachineId() {
    for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return Trim(qv::ReadTextFile(p));
    }
    return "";
}

void Quit() {
    ApplicationUtil::Quit();
}

}  // namespace

SdkPC::SdkPC() = default;
SdkPC::~SdkPC() = default;

std::map<std::string, std::string> SdkPC::ParseAppConfig(const std::string& text) {
    std::map<std::string, std::string> out;
    std::string unified;
    // Drops only a "\r" that stands right before "\n". A lone "\r" stays in the line, where Trim
    // still removes it at either end of a name or value.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unified += text[i];
    size_t start = 0;
    // "<=" lets the last line be handled when the text has no final line break: end becomes the
    // size, start moves one past it, and the loop stops.
    while (start <= unified.size()) {
        size_t end = unified.find('\n', start);
        if (end == std::string::npos) end = unified.size();
        const std::string line = unified.substr(start, end - start);
        start = end + 1;
        // Only a "#" in the first column marks a comment, since the line is not trimmed before
        // this test.
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        size_t next = line.find('=', eq + 1);
        std::string name = Trim(line.substr(0, eq));
        if (name.empty()) continue;
        // For "a = b = c", eq is 2 and next is 6, so three characters " b " are taken and trimmed
        // to "b". Without a second "=", npos takes the rest of the line.
        out[name] = Trim(line.substr(eq + 1, next == std::string::npos ? next : next - eq - 1));
    }
    return out;
}

// List order decides between several matches, so the result can change when the system lists its
// interfaces differently. A match without an address still ends the search.
std::string SdkPC::PickMacAddress(const std::vector<qv::NetworkInterface>& list) {
    using Kind = qv::NetworkInterface::Kind;
    for (auto& n : list)
        if (n.up && (n.kind == Kind::Ethernet || n.kind == Kind::Wireless))
            return n.hardwareAddress;
    return "";
}

std::string SdkPC::Setting(const std::string& name, const std::string& fallback) {
    if (!appConfigs_) {
        // The empty map is stored before the file is looked for, so a missing file is warned about
        // once and later calls go straight to the fallbacks.
        appConfigs_.emplace();
        const std::string path = (std::filesystem::current_path() / "appconfig.txt").string();
        qv::LogError(path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            Logger::LogWarning("appConfigFile should be placed in " + path);
        else
            appConfigs_ = ParseAppConfig(qv::ReadTextFile(path));
    }
    auto it = appConfigs_->find(name);
    // The fallback stands in only for a name that is absent. A line such as "defaultLanguage ="
    // stores an empty value, and that empty value is returned.
    return it == appConfigs_->end() ? fallback : it->second;
}

std::string SdkPC::GetBuildTime() {
    if (!buildTime_) {
        std::string text;
        if (AndroidPlugin::IsAssetExists(FileListName))
            text = AndroidPlugin::GetAssetString(FileListName);
        else
            Logger::LogWarning(std::string("[SdkPC] no packaged file ") + FileListName);
        // A missing file and an empty one both end in the fixed stamp. Either way the result is
        // cached, so the asset is looked up once per object.
        buildTime_ = text.empty() ? "20200202000000" : text;
    }
    return *buildTime_;
}

std::string SdkPC::GetDefaultLanguage() {
    return Setting("defaultLanguage", "cn");
}

std::string SdkPC::GetPackageName() {
    return Setting("packageName", "");
}

void SdkPC::OnLaunchError() {
    GUIDialogWindow::ShowDialog("启动出错啦", "客户端文件损坏，请快速修复之后再重新启动。",
                                "快速修复", "", [](int) {
                                    // The manager is looked up when the button is pressed, not
                                    // when the dialog is shown, because it may not exist at that
                                    // moment.
                                    if (SDKManager* m = SDKManager::instance()) m->QuickFixClient();
                                    GUIDialogWindow::CloseDialog();
                                });
}

void SdkPC::OnLaunchFail() {
    GUIDialogWindow::ShowDialog("启动失败", "客户端文件损坏，快速修复也没用。", "退出游戏", "",
                                [](int) {
                                    Quit();
                                    GUIDialogWindow::CloseDialog();
                                });
}

void SdkPC::OnRestartError() {
    GUIDialogWindow::ShowDialog("重启失败", "重启有报错，暂时没办法了。", "强制重启", "退出游戏",
                                [self = Engine::Ref<SdkPC>(this)](int pressed) {
                                    if (pressed == 1)
                                        self->RelaunchGame();
                                    else
                                        Quit();
                                    GUIDialogWindow::CloseDialog();
                                });
}

void SdkPC::RelaunchGame() {
    // The new client is started before this one is told to quit, as nothing here could start it
    // afterwards.
    ApplicationUtil::OpenClient();
    Quit();
}

// Uses no member of the object, which matters because this call may come from a thread other than
// the main one. Types outside 0, 1, 2 and 4, for example 3, go out as plain log lines.
void SdkPC::LogToNative(const std::string& msg, int type) {
    if (type == 0 || type == 1 || type == 4)
        qv::Log(qv::LogType::Error, msg);
    else if (type == 2)
        qv::Log(qv::LogType::Warning, msg);
    else
        qv::Log(qv::LogType::Log, msg);
}

void SdkPC::CopyToClipboard(const std::string& text) {
    Clipboard() = text;
}
// Returns only what CopyToClipboard stored in this process; text copied in other programs is not
// seen.
std::string SdkPC::GetClipboardStr() {
    return Clipboard();
}

// Computed on the first call and kept until the process ends. The digest depends on the machine id
// alone, so it stays the same from run to run as long as that id does. Without an id, the prefix
// alone is digested.
std::string SdkPC::GetDeviceUID() {
    // A digest, so that the machine's own id does not leave it.
    static const std::string uid = qv::Md5Hex(qv::AsBytes("qvgame:" + MachineId()));
    return uid;
}
std::string SdkPC::GetDeviceId() {
    return GetDeviceUID();
}
// Same value as GetDeviceIDFA: both put "pc_" before the one device digest, so the two cannot be
// used to tell devices apart further.
std::string SdkPC::GetDeviceIMEI() {
    return "pc_" + GetDeviceUID();
}
std::string SdkPC::GetDeviceIDFA() {
    return "pc_" + GetDeviceUID();
}

std::string SdkPC::GetOSVersion() {
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string SdkPC::GetMacAddress() {
    return PickMacAddress(qv::ListNetworkInterfaces());
}

// One interface that is up and not loopback is enough for 2. This accepts more kinds than
// PickMacAddress, so a status of 2 can go together with an empty MAC address. It does not test
// whether any host can be reached.
int SdkPC::GetNetworkStatus() {
    for (auto& n : qv::ListNetworkInterfaces())
        if (n.up && n.kind != qv::NetworkInterface::Kind::Loopback) return 2;
    return 0;
}

float SdkPC::GetBatteryLevel() {
    return 1;
}
int SdkPC::GetBatteryState() {
    return 0;
}
int SdkPC::GetScreenOri() {
    return 0;
}
int SdkPC::GetNetworkType() {
    return 0;
}
int SdkPC::GetSIMOperator() {
    return 0;
}
float SdkPC::GetScreenBrightness() {
    return 1;
}
// The largest possible value, so a caller comparing it with a needed size finds room; the path is
// not examined.
int64_t SdkPC::GetFreeDiskSpace(const std::string& storagePath) {
    (void)storagePath;
    return std::numeric_limits<int64_t>::max();
}
std::string SdkPC::GetVersionCode() {
    return "100";
}
std::string SdkPC::GetVersionName() {
    return "1.0.0";
}
std::string SdkPC::GetObbPath(const std::string& name) {
    (void)name;
    return "";
}
bool SdkPC::IsInited() {
    return true;
}
bool SdkPC::IsSensorOpened(int sensorType) {
    (void)sensorType;
    return false;
}

// A forced quit ends the application directly. Otherwise the decision goes to the manager through
// OnExitNoUI, and without a manager the call does nothing.
void SdkPC::QuitGame(bool force) {
    if (force)
        Quit();
    else if (SDKManager* m = SDKManager::instance())
        m->OnExitNoUI("");
}

// The address is one argument of the opener, never a shell line.
void SdkPC::OpenURL(const std::string& url) {
    using S = qv::ChildProcess::Stream;
    // xdg-open passes the url to the program the desktop prefers for it. Its outcome is not looked
    // at here.
    qv::ChildProcess({"xdg-open", url}, S::Null, S::Null, S::Null).Release();
}

std::string SdkPC::GetChannel() {
    return "pc";
}
std::string SdkPC::GetExtraKey(int flag) {
    (void)flag;
    return "";
}

// What a desktop has no service for.
void SdkPC::OnGameLaunched() {}
void SdkPC::ShowSplash() {}
void SdkPC::OpenCamera(const std::string& path, int width, int height) {
    (void)path;
    (void)width;
    (void)height;
}
void SdkPC::OpenAlbum(const std::string& path, int width, int height) {
    (void)path;
    (void)width;
    (void)height;
}
void SdkPC::CaptureScreen(const std::string& path, int width, int height) {
    (void)path;
    (void)width;
    (void)height;
}
void SdkPC::GoToCleanDisk() {}
// Has no effect on GetScreenBrightness, which keeps returning 1.
void SdkPC::SetScreenBrightness(float value) {
    (void)value;
}
// Opening changes no state, so IsSensorOpened still answers false afterwards.
void SdkPC::OpenSensor(int sensorType) {
    (void)sensorType;
}
void SdkPC::CloseSensor(int sensorType) {
    (void)sensorType;
}
void SdkPC::StartPlayRecord(const std::string& path) {
    (void)path;
}
void SdkPC::StopPlayRecord() {}
void SdkPC::StartRecord(const std::string& path, bool isTrans) {
    (void)path;
    (void)isTrans;
}
void SdkPC::StopRecord() {}
void SdkPC::SaveNotDisturbTime(const std::string& startTime, const std::string& endTime) {
    (void)startTime;
    (void)endTime;
}
void SdkPC::ClearNotice(int noticeCode) {
    (void)noticeCode;
}
void SdkPC::SendNormalNotice(const std::string& title, const std::string& content,
                             int64_t actionTime, int noticeCode) {
    (void)title;
    (void)content;
    (void)actionTime;
    (void)noticeCode;
}
void SdkPC::SendActNotice(const std::string& timeInfo, const std::string& title,
                          const std::string& content, int noticeCode) {
    (void)timeInfo;
    (void)title;
    (void)content;
    (void)noticeCode;
}
void SdkPC::ExtraNotificationAPI(int flag, const std::string& noticesInfo) {
    (void)flag;
    (void)noticesInfo;
}
// No login result is reported from here, although IsInited answers true from the start.
void SdkPC::Login() {}
void SdkPC::Logout() {}
void SdkPC::Purchase(const std::string& productJson) {
    (void)productJson;
}
void SdkPC::ExtraAPI(int flag, const std::string& exInfo) {
    (void)flag;
    (void)exInfo;
}
void SdkPC::StartSDKRecord(const std::string& path) {
    (void)path;
}
void SdkPC::StopSDKRecord() {}

}  // namespace QVGame
