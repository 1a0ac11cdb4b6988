// The Android adapter over a real VM with JNI checking, against the stand-in host of
// tests/java. The host answers some calls with messages, one of them from a thread of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/Error.h"
#include "base/File.h"
#include "host/HostMessages.h"
#include "host/JavaCall.h"
#include "platform/AndroidPlugin.h"
#include "platform/SDKManager.h"
#include "platform/SdkAndroid.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "support/JavaTestHost.h"

// Drives the Android adapter against a Java host in a real VM. An adapter call goes through JNI to
// the host, which notes it as a line of text; TakeCalls fetches those notes and empties them, so a
// comparison sees just the calls made since the last one. What the host sends back waits in
// HostMessages until a frame hands it to the callbacks registered on SDKManager, or until TakeAll
// drops it. Both stores outlive a single test, so they are drained where leftovers would disturb a
// later check. Logging and package files take other routes and are checked apart from the call
// notes.
extern "C" const char* qvtest_last_native_log(char level);

namespace QVGame {
namespace {

std::string TakeCalls() {
    JNIEnv* env = qv::JavaHost::Env();
    jclass cls = qv::JavaHost::FindClass(env, SdkAndroid::kHostClass);
    std::string calls = qv::java::CallStatic<std::string>(cls, "takeCalls");
    // Local references made on a native thread are not released by a return to Java, so this one
    // is dropped by hand.
    env->DeleteLocalRef(cls);
    return calls;
}

class SdkAndroidThreadTest : public testing::Test {
protected:
    // The VM has to run before TakeCalls can reach the host class. The result is thrown away on
    // purpose: calls noted during an earlier test would otherwise appear in the first comparison
    // of this one.
    void SetUp() override {
        qvtest::StartJavaTestHost();
        TakeCalls();
    }
};

TEST_F(SdkAndroidThreadTest, EachOperationCallsItsHostMethodWithItsTypes) {
    SdkAndroid sdk;
    // Answers of all types are turned into text so that one table can hold them. hostCall is the
    // exact note expected, with a newline between calls when a case makes two, and empty when the
    // adapter must answer without asking the host.
    struct Case {
        std::function<std::string()> call;
        std::string answer, hostCall;
    };
    auto text = [](std::string s) { return s; };
    const Case cases[] = {
        {[&] { return sdk.GetBuildTime(); }, "20240102030405", "getBuildTime()"},
        {[&] { return sdk.GetDefaultLanguage(); }, "en", "getDefaultLanguage()"},
        {[&] {
             sdk.OpenCamera("a/b.jpg", 64, 32);
             return text("");
         },
         "", "openCamera(a/b.jpg,64,32)"},
        {[&] { return std::to_string(sdk.GetFreeDiskSpace("/data")); }, "1099511627776",
         "getFreeDiskSpace(/data)"},
        {[&] {
             sdk.CopyToClipboard("clip");
             return sdk.GetClipboardStr();
         },
         "clip", "copyToClipboard(clip)\ngetClipboardString()"},
        {[&] { return std::to_string(sdk.GetBatteryLevel()); }, "0.500000", "getBatteryLevel()"},
        {[&] { return std::to_string(sdk.GetBatteryState()); }, "2", "getBatteryState()"},
        {[&] {
             // The host does not echo this value: 0.75 is set, yet 0.25 is read back, which shows
             // that the getter really asks the host.
             sdk.SetScreenBrightness(0.75f);
             return std::to_string(sdk.GetScreenBrightness());
         },
         "0.250000", "setScreenBrightness(0.75)\ngetScreenBrightness()"},
        {[&] {
             // The first answer is taken in a statement of its own because the operands of + may
             // be evaluated in either order, and the host notes must list sensor 1 before sensor
             // 2.
             bool one = sdk.IsSensorOpened(1);
             return std::to_string(one) + std::to_string(sdk.IsSensorOpened(2));
         },
         "10", "isSensorOpened(1)\nisSensorOpened(2)"},
        {[&] { return sdk.GetObbPath("main"); }, "", "getObbPath(main)"},
        {[&] {
             sdk.StartRecord("r/v.amr", true);
             return text("");
         },
         "", "startRecord(r/v.amr,true)"},
        {[&] {
             // 1 << 40 is 1099511627776, which needs 64 bits; an argument passed as a Java int
             // could not arrive as this number.
             sdk.SendNormalNotice("t", "c", int64_t(1) << 40, 7);
             return text("");
         },
         "", "sendNormalNotice(t,c,1099511627776,7)"},
        {[&] {
             sdk.SendActNotice("i", "t", "c", 8);
             return text("");
         },
         "", "sendActNotice(i,t,c,8)"},
        {[&] {
             sdk.ExtraNotificationAPI(3, "n");
             return text("");
         },
         "", "extraNotificationAPI(3,n)"},
        {[&] {
             sdk.QuitGame(true);
             return text("");
         },
         "", "quitGame(true)"},
        {[&] { return sdk.GetExtraKey(1010); }, "9.8.7", "getExtraKey(1010)"},
        {[&] { return sdk.GetDeviceIDFA(); }, "", ""},
        {[&] {
             sdk.SaveNotDisturbTime("22:00", "07:00");
             return sdk.GetChannel();
         },
         "test", "saveNotDisturbTime(22:00,07:00)\ngetChannel()"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.call(), c.answer) << c.hostCall;
        EXPECT_EQ(TakeCalls(), c.hostCall);
    }
    // The rest only has to find its method: a wrong name or signature raises.
    sdk.OnGameLaunched(), sdk.ShowSplash(), sdk.OnLaunchFail(), sdk.OnRestartError();
    sdk.RelaunchGame(), sdk.GoToCleanDisk(), sdk.OpenAlbum("p/q", 1, 2);
    sdk.CaptureScreen("p/q", 1, 2), sdk.OpenSensor(1), sdk.CloseSensor(1);
    sdk.StartPlayRecord("p"), sdk.StopPlayRecord(), sdk.StopRecord(), sdk.ClearNotice(1);
    sdk.Logout(), sdk.ExtraAPI(1, "x"), sdk.OpenURL("u"), sdk.OnLaunchError();
    // The order of the joined text is fixed but the order of the calls is not, so only the answers
    // are compared here and not the host notes.
    EXPECT_EQ(sdk.GetDeviceUID() + sdk.GetOSVersion() + sdk.GetDeviceIMEI() + sdk.GetDeviceId() +
                  sdk.GetPackageName() + sdk.GetMacAddress() + sdk.GetVersionCode() +
                  sdk.GetVersionName(),
              "uidAndroid 14imeiidcom.quendar.test0A0B0C0D0E0F71.2.3");
    EXPECT_EQ(
        sdk.GetScreenOri() + sdk.GetNetworkStatus() + sdk.GetNetworkType() + sdk.GetSIMOperator(),
        3 + 1 + 4 + 5);
    EXPECT_TRUE(sdk.IsInited());
    // Messages the host queued in answer to these calls are dropped, so that they do not reach
    // callbacks in a later test.
    qv::HostMessages::TakeAll();
}

TEST_F(SdkAndroidThreadTest, HostExceptionsAndMissingClassesRaise) {
    SdkAndroid sdk;
    try {
        sdk.Purchase("throw");
        // FAIL records the failure and returns from the test; it is not an Engine::Error, so the
        // handler below cannot hide it.
        FAIL() << "no error";
    } catch (const Engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("bad product"), std::string::npos) << e.what();
    }
    JNIEnv* env = qv::JavaHost::Env();
    // A failed lookup leaves a Java exception pending, and with JNI checking on, most further
    // calls are illegal until it is cleared. The successful lookup on the next line depends on
    // that clearing.
    EXPECT_THROW(qv::JavaHost::FindClass(env, "com.quendar.vq5t.Missing"), Engine::Error);
    jclass cls = qv::JavaHost::FindClass(env, SdkAndroid::kHostClass);
    EXPECT_THROW(qv::java::Call<void>(cls, "login", 1), Engine::Error);  // no login(int)
    EXPECT_THROW(qv::java::Call<void>(nullptr, "login"), Engine::Error);
    env->DeleteLocalRef(cls);
    sdk.Purchase("{}");  // the VM is still usable after a failure
    // The throwing purchase is listed because the host notes the call before it raises. The two
    // failed login calls are absent, as they found no method to run.
    EXPECT_EQ(TakeCalls(), "purchase(throw)\npurchase({})");
    qv::HostMessages::TakeAll();
}

TEST_F(SdkAndroidThreadTest, MessagesFromHostThreadsReachLuaCallbacksOnTheMainThread) {
    // Messages left by earlier tests would be delivered by the first frame below and could be
    // taken for the login answer.
    qv::HostMessages::TakeAll();
    Engine::Ref<Engine::Node> node(new Engine::Node("SDKManager"));
    node->AddComponent<SDKManager>();
    ASSERT_NE(dynamic_cast<SdkAndroid*>(SDKManager::sdkApi()), nullptr);
    // The expected quit text is empty, so it starts as "none"; otherwise a callback that did not
    // run would look the same as one that ran with empty text.
    std::string login, quit = "none";
    std::thread::id deliveredOn;
    SDKManager::RegisterLogin([&](std::string t) {
        login = t;
        deliveredOn = std::this_thread::get_id();
    });
    SDKManager::RegisterExitNoUI([&](std::string t) { quit = t; });
    SDKManager::Login();
    SDKManager::QuitGame(false);
    // The login answer comes from another thread at an unknown time. The loop polls for at most
    // 500 * 5 ms, about 2.5 seconds of sleep, and stops at the first text. Delivery happens inside
    // Frame, which is why the callback runs on this thread and can write the locals without a
    // lock.
    for (int i = 0; i < 500 && login.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::World::Get().Frame(0.01f);
    }
    // The emoji lies outside the 16-bit range: Java holds it as a surrogate pair, and JNI's
    // modified UTF-8 would give six bytes for it. The text must arrive as ordinary UTF-8 with
    // four.
    EXPECT_EQ(login, "logged in 你好 😀");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(quit, "");
    EXPECT_EQ(SDKManager::GetSDKVersion(), "9.8.7");
    // Destroying the node also takes the adapter away. The static calls stay usable after that and
    // answer with a fixed text instead of reaching a null adapter.
    Engine::Object::DestroyImmediate(node.Get());
    EXPECT_EQ(SDKManager::sdkApi(), nullptr);
    EXPECT_EQ(SDKManager::GetChannel(), "No SDKAPI");
}

TEST_F(SdkAndroidThreadTest, NativeLogDoublesPercentAndPicksTheLevel) {
    SdkAndroid sdk;
    // Android's log call takes a printf format, where "% d" inside "100% done" would be read as a
    // conversion, so the percent sign is doubled.
    sdk.LogToNative("100% done", 3);
    EXPECT_STREQ(qvtest_last_native_log('d'), "100%% done");
    sdk.LogToNative("assert", 1);
    EXPECT_STREQ(qvtest_last_native_log('e'), "assert");
    sdk.LogToNative("careful", 2);
    EXPECT_STREQ(qvtest_last_native_log('w'), "careful");
    // A level without a mapping of its own, such as 9, falls back to debug.
    sdk.LogToNative("other", 9);
    EXPECT_STREQ(qvtest_last_native_log('d'), "other");
    // From another thread too, as the console calls it.
    std::thread([&] { sdk.LogToNative("from a worker", 4); }).join();
    // Level 4 shares the error letter with level 1, so this text replaces "assert". The join above
    // makes sure that the worker has finished before the read.
    EXPECT_STREQ(qvtest_last_native_log('e'), "from a worker");
    EXPECT_EQ(TakeCalls(), "");  // the host object is not touched
}

TEST_F(SdkAndroidThreadTest, PackageFilesComeThroughTheHelperClass) {
    qv::WriteTextFileAtomic(qvtest::JavaAssetsDir() + "/list.txt", "a\nb\n\nc\n\nd\n");
    EXPECT_TRUE(AndroidPlugin::IsAssetExists("list.txt"));
    EXPECT_FALSE(AndroidPlugin::IsAssetExists("none.txt"));
    EXPECT_EQ(AndroidPlugin::GetAssetString("list.txt"), "a\nb\n\nc\n\nd\n");
    // Blocks are separated by empty lines and 2 asks for the first two. The empty line between
    // them stays, while the one that ends the second block is left out.
    EXPECT_EQ(AndroidPlugin::readByEmptyLines("list.txt", 2), "a\nb\n\nc\n");
    auto bytes = AndroidPlugin::GetAssetBytes("list.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10u);
    // A missing file gives a null result when read as bytes but raises when read as text, so
    // callers have to handle the two differently.
    EXPECT_FALSE(AndroidPlugin::GetAssetBytes("none.txt"));
    EXPECT_THROW(AndroidPlugin::GetAssetString("none.txt"), Engine::Error);
}

}  // namespace
}  // namespace QVGame
