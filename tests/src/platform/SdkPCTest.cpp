// The desktop adapter: its settings file, its answers and its launch dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/NetworkInterfaces.h"
#include "platform/DeviceUtil.h"
#include "platform/GUIDialogWindow.h"
#include "platform/SDKManager.h"
#include "platform/SdkPC.h"
#include "scene/Application.h"
#include "scene/World.h"
#include "support/LogFixture.h"
#include "support/TempDir.h"
#include "update/UpdateSettings.h"

namespace QVGame {
namespace {

using Map = std::map<std::string, std::string>;

// Keys and values are trimmed, which also removes the carriage return of Windows line ends.
TEST(SdkPCTest, SettingsLines) {
    EXPECT_EQ(SdkPC::ParseAppConfig("defaultLanguage = en \r\npackageName=com.x\r\n"),
              (Map{{"defaultLanguage", "en"}, {"packageName", "com.x"}}));
    // A # counts as a comment mark only in the first column: " #y=2" is kept, with its key trimmed
    // to "#y". Lines with an empty key or no equals sign are dropped, and a later line replaces an
    // earlier one with the same key, so a ends as "later".
    EXPECT_EQ(SdkPC::ParseAppConfig("a=b=c\n#x=1\n #y=2\n=z\nnoequals\n\na=later"),
              (Map{{"a", "later"}, {"#y", "2"}}));
    // The value stops at the second equals sign; the rest of the line is lost.
    EXPECT_EQ(SdkPC::ParseAppConfig("a=b=c"), (Map{{"a", "b"}}));
}

TEST(SdkPCTest, HardwareAddresses) {
    using K = qv::NetworkInterface::Kind;
    auto n = [](std::string name, K kind, bool up, std::string mac) {
        return qv::NetworkInterface{name, name, kind, up, mac};
    };
    const std::vector<qv::NetworkInterface> loopOnly{n("lo", K::Loopback, true, "")};
    EXPECT_EQ(SdkPC::PickMacAddress(loopOnly), "");
    EXPECT_EQ(DeviceUtil::PickMacAddress(loopOnly), "");
    const std::vector<qv::NetworkInterface> some{n("lo", K::Loopback, true, ""),
                                                 n("eth0", K::Ethernet, false, "AA"),
                                                 n("wlan0", K::Wireless, true, "BB")};
    EXPECT_EQ(SdkPC::PickMacAddress(some), "BB");       // the first that is up
    EXPECT_EQ(DeviceUtil::PickMacAddress(some), "AA");  // the first with an address
    EXPECT_EQ(DeviceUtil::PickMacAddress({n("x", K::Other, true, "CC"), n("en0", K::Other, 1, "")}),
              "CC");
    // Order matters here. An en0 entry without an address, met first, ends the search with an
    // empty result instead of going on to DD, while in the pair above CC is found before en0 is
    // looked at.
    EXPECT_EQ(DeviceUtil::PickMacAddress({n("en0", K::Other, true, ""), n("y", K::Other, 1, "DD")}),
              "");
    EXPECT_EQ(DeviceUtil::GetScreenScaleFactor(), 1.0);
    EXPECT_EQ(DeviceUtil::GetPhoneScore(), 100.0f);
}

class SdkPCDialogTest : public qvtest::LogFixture {
protected:
    // A windowed client: its dialogs wait for a press (a headless one quits with status 1).
    void SetUp() override {
        LogFixture::SetUp();
        // The old size is read before Configure overwrites it, so that TearDown can put it back.
        width_ = Engine::Application::screenWidth();
        height_ = Engine::Application::screenHeight();
        // The fixed size of 1280 by 720 also gives the window position checked below a known
        // value.
        Engine::Application::Configure(false, 1280, 720, "");
    }
    // The application state, the open dialog and the exit callback are global and would leak into
    // the next test. The callback must go in any case, since one test registers a lambda that
    // refers to its own local string.
    void TearDown() override {
        Engine::Application::Configure(true, width_, height_, "");
        GUIDialogWindow::CloseDialog();
        Engine::Application::Reset();
        SDKManager::RegisterExitNoUI(nullptr);
        LogFixture::TearDown();
    }
    Engine::Ref<SdkPC> sdk{new SdkPC};
    int width_ = 0, height_ = 0;
};

TEST_F(SdkPCDialogTest, SettingsComeFromTheWorkingDirectoryOnce) {
    qvtest::TempDir dir;
    // The working directory belongs to the whole process, so it is saved here and restored before
    // the temporary directory goes out of scope.
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(sdk->GetDefaultLanguage(), "cn");  // no file: the defaults, for good
    dir.Write("appconfig.txt", "defaultLanguage=tw\npackageName=com.quendar.x\n");
    // The file now names a package, but this object has already settled on its defaults. Only a
    // new object, like fresh below, picks the file up.
    EXPECT_EQ(sdk->GetPackageName(), "");
    Engine::Ref<SdkPC> fresh(new SdkPC);
    EXPECT_EQ(fresh->GetDefaultLanguage(), "tw");
    EXPECT_EQ(fresh->GetPackageName(), "com.quendar.x");
    EXPECT_EQ(fresh->GetBuildTime(), "20200202000000");  // no packaged file
    std::filesystem::current_path(cwd);
    EXPECT_EQ(sdk->GetChannel(), "pc");
    // This is the largest signed 64-bit number, so a check for enough free space passes on the
    // desktop.
    EXPECT_EQ(sdk->GetFreeDiskSpace("/"), 9223372036854775807);
    EXPECT_EQ(sdk->GetDeviceIMEI(), "pc_" + sdk->GetDeviceUID());
    EXPECT_EQ(sdk->GetDeviceUID().size(), 32u);
}

TEST_F(SdkPCDialogTest, LaunchErrorDialogRunsTheQuickFix) {
    UpdateSettings::Get().defaultLanguage = [] { return std::string("cn"); };
    Engine::Ref<Engine::Node> node(new Engine::Node("Boot"));
    node->AddComponent<SDKManager>();
    sdk->OnLaunchError();
    GUIDialogWindow* d = GUIDialogWindow::dialogWindow();
    ASSERT_NE(d, nullptr);
    Engine::World::Get().Frame(0.01f);
    EXPECT_EQ(d->title(), "启动出错啦");
    EXPECT_EQ(d->okText(), "快速修复");
    EXPECT_EQ(d->btnOffsetX1, 150);
    EXPECT_EQ(d->btnOffsetX2, 0);
    EXPECT_EQ(d->btnOffsetY, 144);
    // 640 is the middle of the 1280 wide screen, and the window starts 210 to the left of it.
    EXPECT_EQ(d->windowRect.x, 640 - 210);
    // Button 0 is cancel and button 1 is OK. This dialog has no cancel, so the press must leave
    // the same dialog open.
    d->Press(0);  // no cancel button
    EXPECT_EQ(GUIDialogWindow::dialogWindow(), d);
    d->Press(1);  // the quick fix
    // The static accessor is asked rather than d, because the press has closed the dialog that d
    // pointed to.
    EXPECT_EQ(GUIDialogWindow::dialogWindow(), nullptr);
    EXPECT_FALSE(Engine::Application::isQuitting());
    Engine::Object::DestroyImmediate(node.Get());
    UpdateSettings::Reset();
}

TEST_F(SdkPCDialogTest, RestartErrorHasTwoButtonsAndFailureQuits) {
    sdk->OnRestartError();
    GUIDialogWindow* d = GUIDialogWindow::dialogWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->btnOffsetX2, 80);
    EXPECT_EQ(d->btnOffsetX1, 220);
    // With two buttons, cancel is a real choice and quits the application.
    d->Press(0);
    EXPECT_TRUE(Engine::Application::isQuitting());
    // The quitting flag stays set until it is reset; without this, the next check would pass on
    // the old value.
    Engine::Application::Reset();
    sdk->OnLaunchFail();
    GUIDialogWindow::dialogWindow()->Press(1);
    EXPECT_TRUE(Engine::Application::isQuitting());
    Engine::Application::Reset();
    std::string exit = "none";
    Engine::Ref<Engine::Node> node(new Engine::Node("Boot"));
    node->AddComponent<SDKManager>();
    // With the manager alive and a callback registered, QuitGame(false) passes the exit on with an
    // empty text and leaves the application running. The start value "none" tells that from no
    // call at all.
    SDKManager::RegisterExitNoUI([&](std::string t) { exit = t; });
    sdk->QuitGame(false);
    EXPECT_EQ(exit, "");
    EXPECT_FALSE(Engine::Application::isQuitting());
    Engine::Object::DestroyImmediate(node.Get());
}

}  // namespace
}  // namespace QVGame
