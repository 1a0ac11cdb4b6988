// SDKManager over a recording SDK object: fallbacks, slots and message delivery.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/CrashReport.h"
#include "base/DirWalk.h"
#include "base/Error.h"
#include "core/AppConfig.h"
#include "core/ApplicationUtil.h"
#include "core/Logger.h"
#include "host/HostMessages.h"
#include "platform/SDKManager.h"
#include "platform/SdkPC.h"
#include "platform/cloud/AliYunAgent.h"
#include "platform/cloud/TencentYunAgent.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "support/LogFixture.h"
#include "support/TempDir.h"

namespace QVGame {
namespace {

// The desktop adapter, with the calls that the tests follow recorded.
class RecordingSdk : public SdkPC {
public:
    std::vector<std::string> calls;
    void OpenAlbum(const std::string& path, int, int) override { calls.push_back("album " + path); }
    void CaptureScreen(const std::string& path, int, int) override {
        calls.push_back("capture " + path);
    }
    void StartRecord(const std::string& path, bool) override { calls.push_back("record " + path); }
    void GoToCleanDisk() override { calls.push_back("clean"); }
    void LogToNative(const std::string& msg, int type) override {
        calls.push_back("log " + std::to_string(type) + " " + msg);
    }
};

class SDKManagerTest : public qvtest::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        SDKManager::ClearCallbacks();
        SDKManager::SetSdkApi(sdk);
    }
    void TearDown() override {
        SDKManager::ClearCallbacks();
        SDKManager::SetSdkApi(nullptr);
        LogFixture::TearDown();
    }
    Engine::Ref<RecordingSdk> sdk{new RecordingSdk};
    qvtest::TempDir dir;
    Engine::Ref<SDKManager> manager{new SDKManager};  // its handlers need no scene
};

TEST_F(SDKManagerTest, WithoutAnSdkObjectEveryForwarderAnswersItsFallback) {
    SDKManager::SetSdkApi(nullptr);
    EXPECT_EQ(SDKManager::GetChannel(), "No SDKAPI");
    EXPECT_EQ(SDKManager::GetExtraKey(1010), "No SDKAPI");
    EXPECT_EQ(SDKManager::GetSDKVersion(), "");
    EXPECT_EQ(SDKManager::GetBatteryLevel(), 1.0f);
    EXPECT_EQ(SDKManager::GetBatteryState(), -1);
    EXPECT_EQ(SDKManager::GetScreenBrightness(), 0.0f);
    EXPECT_EQ(SDKManager::GetObbPath("x"), "");
    EXPECT_FALSE(SDKManager::IsInited());
    EXPECT_EQ(SDKManager::GetFreeDiskSpace("/"), -1);
    EXPECT_EQ(SDKManager::GetBuildTime(), "");
    // A call without an SDK object stores no callback either.
    bool ran = false;
    SDKManager::OpenAlbum(dir / "a.jpg", 1, 1, [&](std::string) { ran = true; });
    SDKManager::SetSdkApi(sdk);
    manager->OnOpenAlbumResult("p");
    EXPECT_FALSE(ran);
}

TEST_F(SDKManagerTest, OneShotSlotsRunOnceButKeepWhatTheCallbackStored) {
    int first = 0, second = 0;
    SDKManager::TextCallback again = [&](std::string) { ++second; };
    SDKManager::RegisterPushNotifedCallback([&](std::string) {
        ++first;
        SDKManager::RegisterPushNotifedCallback(again);
    });
    manager->OnPushNotifedCallback("a");
    manager->OnPushNotifedCallback("b");  // the callback stored from inside is kept
    manager->OnPushNotifedCallback("c");  // and was itself one-shot
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A callback that fails stays set.
    int failures = 0;
    SDKManager::CaptureScreen(dir / "shots/s.png", 1, 1, [&](std::string) {
        ++failures;
        throw Engine::Error("script error");
    });
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots"));
    EXPECT_THROW(manager->OnCaptureScreenResult("r"), Engine::Error);
    EXPECT_THROW(manager->OnCaptureScreenResult("r"), Engine::Error);
    EXPECT_EQ(failures, 2);
}

TEST_F(SDKManagerTest, AlbumResultGoesToAWaitingCallbackAndPersistentSlotsStay) {
    std::string got;
    SDKManager::OpenAlbum("", 1, 1, [&](std::string t) { got = t; });
    SDKManager::OpenAlbumAndUpload("", 1, 1, "k", "old");  // the earlier callback still waits
    manager->OnOpenAlbumResult("/photo.jpg");
    EXPECT_EQ(got, "/photo.jpg");
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"album ", "album "}));

    int logins = 0, stops = 0;
    SDKManager::RegisterLogin([&](std::string) { ++logins; });
    manager->OnLogin("x");
    manager->OnLogin("y");
    SDKManager::StartPlayRecord("p", nullptr, [&] { ++stops; });
    manager->OnStopPlayRecordCallBack();
    SDKManager::StopPlayRecord(nullptr);
    manager->OnStopPlayRecordCallBack();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(stops, 1);
    SDKManager::ClearCallbacks();
    manager->OnLogin("z");
    EXPECT_EQ(logins, 2);
}

TEST_F(SDKManagerTest, PathsWithoutAFolderFailBeforeTheHostIsCalled) {
    EXPECT_THROW(SDKManager::CaptureScreen("shot.png", 1, 1, nullptr), Engine::ArgumentError);
    EXPECT_THROW(SDKManager::StartRecord("", nullptr, nullptr, false), Engine::ArgumentError);
    SDKManager::StartRecord(dir / "voice/v.amr", nullptr, nullptr, false);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"record " + (dir / "voice/v.amr")}));
}

TEST_F(SDKManagerTest, CleanDiskCallsBackOnce) {
    std::vector<std::string> order;
    SDKManager::GoToCleanDisk([&] { order.push_back("callback"); });
    manager->OnCleanDiskCallback();
    manager->OnCleanDiskCallback();
    EXPECT_EQ(order, (std::vector<std::string>{"callback"}));
}

TEST_F(SDKManagerTest, QueuedMessagesAreDeliveredByNameToTheirSceneObject) {
    Engine::Ref<Engine::Node> node(new Engine::Node("Boot"));
    node->AddComponent<SDKManager>();
    SDKManager::SetSdkApi(sdk);
    std::vector<std::string> got;
    SDKManager::RegisterPurchase([&](std::string t) { got.push_back("purchase " + t); });
    SDKManager::RegisterInit([&](std::string t) {
        got.push_back("init " + t);
        throw Engine::Error("init failed");  // logged; the next message still arrives
    });
    qv::HostMessages::Post("Boot", "OnInit", "1");
    qv::HostMessages::Post("Other", "OnPurchase", "lost");
    qv::HostMessages::Post("Boot", "NoSuchMessage", "");
    qv::HostMessages::Post("Boot", "OnPurchase", "{\"id\":1}");
    EXPECT_TRUE(got.empty());  // nothing before the frame
    Engine::World::Get().Frame(0.01f);
    EXPECT_EQ(got, (std::vector<std::string>{"init 1", "purchase {\"id\":1}"}));
    EXPECT_EQ(SDKManager::instance(), node->GetComponent<SDKManager>());
    Engine::Object::DestroyImmediate(node.Get());
}

TEST_F(SDKManagerTest, LogToNativeReachesTheSdkObjectUnchanged) {
    SDKManager::LogToNative("50% off", 2);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"log 2 50% off"}));
}

TEST_F(SDKManagerTest, CrashReportsCarryVersionChannelAndAppId) {
    QVGame::AppConfig::SetCrashReportAppId(QVGame::AppConfig::PROJECT_ID,
                                           QVGame::ApplicationUtil::GetPlatform(), "0123456789");
    manager->InitCrashReporter();
    QVGame::AppConfig::SetCrashReportAppId(QVGame::AppConfig::PROJECT_ID,
                                           QVGame::ApplicationUtil::GetPlatform(), "");
    std::filesystem::remove_all(qv::CrashReportFolder());
    qv::ReportCrash({"TestError", "boom", "at somewhere"});
    qv::SetCrashReporter(nullptr);
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(qv::CrashReportFolder(), ec))
        files.push_back(qv::ReadTextFile(e.path().string()));
    ASSERT_EQ(files.size(), 1u);
    if (Logger::isDebugBuild())  // development builds start no reporter: the plain report
        EXPECT_EQ(files[0], "TestError: boom\nat somewhere");
    else
        EXPECT_EQ(files[0],
                  "TestError: boom\nversion: 217\nchannel: \nappId: 0123456789\nat somewhere");
}

}  // namespace
}  // namespace QVGame

namespace QVGame {
namespace {

TEST_F(SDKManagerTest, TheCloudAgentFollowsItsTypeAndIsMadeOnlyWhenNeeded) {
    // Without an agent the camera still opens, and its answer uploads nothing.
    SDKManager::OpenCamera(dir / "p.jpg", 1, 1, "k", "");
    manager->OnOpenCameraResult(dir / "p.jpg");
    SDKManager::UploadFileWithParams(dir / "p.jpg", "k", "", false);
    EXPECT_EQ(SDKManager::icloud(), nullptr);

    SDKManager::EnableVarify(false, "");
    auto* ali = dynamic_cast<AliYunAgent*>(SDKManager::icloud());
    ASSERT_NE(ali, nullptr);
    SDKManager::SetCloudAgentType(1);
    EXPECT_EQ(SDKManager::icloud(), ali);  // the same type keeps the agent
    SDKManager::SetCloudAgentType(2);
    EXPECT_NE(dynamic_cast<TencentYunAgent*>(SDKManager::icloud()), nullptr);
    EXPECT_TRUE(SDKManager::icloud()->ShowAllObjects().empty());

    SDKManager::SetCloudAgentType(3);  // no such type: no agent, and none made later
    EXPECT_EQ(SDKManager::icloud(), nullptr);
    manager->InitOssClient("id", "secret", "endpoint", "bucket", std::nullopt);
    EXPECT_EQ(SDKManager::icloud(), nullptr);
    SDKManager::SetCloudAgentType(1);
    EXPECT_EQ(SDKManager::icloud(), nullptr);  // without an agent only the type changes
    SDKManager::InitCloudAgent();
    EXPECT_NE(dynamic_cast<AliYunAgent*>(SDKManager::icloud()), nullptr);
    SDKManager::SetCloudAgentType(3);  // as the process started: no agent, type 1
    SDKManager::SetCloudAgentType(1);
}

}  // namespace
}  // namespace QVGame
