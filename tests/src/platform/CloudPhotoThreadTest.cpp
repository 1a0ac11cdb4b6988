// Photos from the Java host's camera answer to Lua's callbacks, through both cloud agents,
// against loopback stores that check every signature. Every test also checks that nothing
// logged (the logger, the engine's log, standard output) carries a secret or a signature.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <lua.hpp>
#include "base/File.h"
#include "base/Log.h"
#include "core/ConsoleWindow.h"
#include "core/Logger.h"
#include "host/HostMessages.h"
#include "net/Network.h"
#include "platform/SDKManager.h"
#include "platform/cloud/AliYunAgent.h"
#include "platform/cloud/AliYunCore.h"
#include "platform/cloud/CloudAgentKind.h"
#include "platform/cloud/TencentYunAgent.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "script/Vm.h"
#include "support/CloudServer.h"
#include "support/JavaTestHost.h"
#include "support/TempDir.h"

namespace QVGame {
namespace {

using qvtest::CloudServer;

const std::string kKey = "u/1 é.jpg";

struct Agent {
    int type;
    std::string service, endpoint, bucket, region;
};

class CloudPhotoThreadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << "openssl could not make the test certificate";
        qvtest::StartJavaTestHost();
        qv::HostMessages::TakeAll();
        Engine::World::Get().Clear();
        ConsoleWindow::TakeAll();
        Logger::logLevel(LogLevel::Info);
        engineLog_ = qv::AddLogHandler(
            [this](const std::string& m, const std::string&, qv::LogType) {
                std::lock_guard g(logLock_);
                logged_ += m + "\n";
            },
            true);
        testing::internal::CaptureStdout();
        Engine::Network::caFile(server.certFile);
        AliYunCore::AliYunClient::SetDomain("cn-shanghai", server.moderationHost());
        TencentYunAgent::CLOUND_COM(server.cosDomain());
        node_ = new Engine::Node("SDKManager");
        node_->AddComponent<SDKManager>();
        ali = {1, "oss", server.ossEndpoint(), "photos", "cn-shanghai"};
        tencent = {2, "cos", "", "photos-125", "ap-guangzhou"};
    }

    void TearDown() override {
        CloudWorkers::JoinAll();
        Frames(2);
        SDKManager::SetCloudAgentType(3);  // drops the agent
        SDKManager::SetCloudAgentType(1);
        vm->Close();
        Engine::World::Get().Clear();
        qv::HostMessages::TakeAll();
        std::string all = testing::internal::GetCapturedStdout();
        qv::RemoveLogHandler(engineLog_);
        for (auto& line : ConsoleWindow::TakeAll()) all += line.message + "\n";
        {
            std::lock_guard g(logLock_);
            all += logged_;
        }
        for (const char* secret : {"testsecret", "Signature=", "q-signature", "q-ak", "OSS testid",
                                   "acs testid", "Authorization"})
            EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in the log:\n" << all;
        EXPECT_EQ(server.badSignatures(), expectedBadSignatures);
        Engine::Network::caFile("");
        TencentYunAgent::CLOUND_COM(".myqcloud.com");
        Logger::logLevel(LogLevel::Warning);
    }

    // Runs frames in real time until the Lua condition holds.
    bool RunUntil(const std::string& condition, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            Frames(1);
            if (Lua("return " + condition) == "true") return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::World::Get().Frame(1.f / 60);
    }
    // Runs a chunk; its first result as text.
    std::string Lua(const std::string& code) {
        vm->Run("__result = tostring((function() " + code + " end)())", "test");
        lua_State* L = vm->state();
        lua_getglobal(L, "__result");
        std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
        lua_pop(L, 1);
        return out;
    }
    // Selects the agent, hands it the store's settings and records every result in `got`.
    void Configure(const Agent& a, bool check, const std::string& scenes = "porn,terrorism") {
        vm->Run("TYPE, ENDPOINT, BUCKET, REGION, CHECK, SCENES = " + std::to_string(a.type) +
                    ", '" + a.endpoint + "', '" + a.bucket + "', '" + a.region + "', " +
                    (check ? "true" : "false") + ", '" + scenes + "'",
                "settings");
        vm->Run(R"(
            SDKManager.SetCloudAgentType(TYPE)
            SDKManager.instance:InitOssClient("testid", "testsecret", ENDPOINT, BUCKET, REGION)
            SDKManager.EnableVarify(CHECK, SCENES)
            got = {}
            local function record(kind)
                return function(ok, key, path, reason)
                    got[#got + 1] = table.concat({kind, tostring(ok), key, path, reason}, "|")
                end
            end
            SDKManager.RegisterUploadDownloadCallback(record("up"), record("down"))
            SDKManager.RegisterState(function(msg, key, path)
                got[#got + 1] = table.concat({"state", msg, key, path}, "|")
            end)
        )",
                "configure");
    }
    std::string Got(int i) { return Lua("return got[" + std::to_string(i) + "]"); }
    int GotCount() { return std::stoi(Lua("return #got")); }
    // A photo the "camera" left at path.
    std::string Photo(const std::string& name, const std::string& bytes) {
        return dir.Write("photos/" + name, bytes);
    }
    void OpenCamera(const std::string& path, const std::string& key, const std::string& oldKey) {
        vm->Run("SDKManager.OpenCamera('" + path + "', 64, 48, '" + key + "', '" + oldKey + "')",
                "camera");
    }
    // Waits for every worker, then lets two frames deliver what they queued.
    void Settle() {
        CloudWorkers::JoinAll();
        Frames(2);
    }

    qvtest::TempDir dir;
    CloudServer server{dir.path()};
    std::unique_ptr<qv::Vm> vm = std::make_unique<qv::Vm>();
    Agent ali, tencent;
    int expectedBadSignatures = 0;

private:
    Engine::Node* node_ = nullptr;
    int engineLog_ = 0;
    std::mutex logLock_;
    std::string logged_;
};

TEST_F(CloudPhotoThreadTest, CameraPhotoReachesLuaThroughEachAgentWithAndWithoutTheCheck) {
    for (const Agent* a : {&ali, &tencent}) {
        for (bool check : {false, true}) {
            SCOPED_TRACE(a->service + (check ? " with the check" : " without the check"));
            Configure(*a, check);
            const std::string photo = Photo(a->service + ".jpg", "JPEG " + a->service);
            OpenCamera(photo, kKey, "");
            ASSERT_TRUE(RunUntil("#got > 0"));
            Settle();
            EXPECT_EQ(server.Object(a->service, kKey), "JPEG " + a->service);
            ASSERT_EQ(GotCount(), 1);
            if (!check) {
                EXPECT_EQ(Got(1), "up|true|" + kKey + "|" + photo + "|0");
            } else if (a->type == 1) {
                // The service's answer, unparsed; it scanned a presigned address of the photo.
                EXPECT_EQ(Got(1),
                          "state|{\"code\":200,\"data\":[{\"code\":200,\"results\":"
                          "[{\"suggestion\":\"pass\"}]}]}|" +
                              kKey + "|" + photo);
                EXPECT_NE(server.lastScan().find("\"scenes\":[\"porn\",\"terrorism\"]"),
                          std::string::npos)
                    << server.lastScan();
            } else {
                EXPECT_EQ(Got(1), "state|<RecognitionResult><Object>" + kKey +
                                      "</Object><DetectType>porn,terrorism</DetectType><Result>0"
                                      "</Result></RecognitionResult>|" +
                                      kKey + "|" + photo);
            }
            if (check) {
                // An upload that asks for no check is answered as a plain upload.
                vm->Run("SDKManager.UploadFileWithParams('" + photo + "', 'plain.jpg', '', false)",
                        "plain");
                ASSERT_TRUE(RunUntil("#got > 1"));
                EXPECT_EQ(Got(2), "up|true|plain.jpg|" + photo + "|0");
            }
        }
    }
}

TEST_F(CloudPhotoThreadTest, AModerationErrorAnswerStillReachesTheStateCallback) {
    server.moderationStatus = 400;
    Configure(ali, true);
    OpenCamera(Photo("p.jpg", "P"), kKey, "");
    ASSERT_TRUE(RunUntil("#got > 0"));
    EXPECT_NE(Got(1).find("state|{\"code\":400"), std::string::npos) << Got(1);
}

TEST_F(CloudPhotoThreadTest, ASecondUploadIsRefusedWithTheRecordOfTheRunningOne) {
    for (const Agent* a : {&ali, &tencent}) {
        SCOPED_TRACE(a->service);
        Configure(*a, false);
        server.delayMs = 300;
        const std::string photo = Photo("first.jpg", "1");
        OpenCamera(photo, "first.jpg", "");
        Frames(1);  // the camera's answer starts the upload
        vm->Run("SDKManager.UploadFileWithParams('" + Photo("second.jpg", "2") +
                    "', 'second.jpg', '', false)",
                "second");
        ASSERT_TRUE(RunUntil("#got >= 2"));
        server.delayMs = 0;
        EXPECT_EQ(Got(1), "up|true|first.jpg|" + photo + "|211112");
        EXPECT_EQ(Got(2), "up|true|first.jpg|" + photo + "|0");
        EXPECT_FALSE(server.HasObject(a->service, "second.jpg"));
        // The mark is free again once the running upload ended.
        vm->Run("SDKManager.UploadFileWithParams('" + photo + "', 'third.jpg', '', false)",
                "third");
        ASSERT_TRUE(RunUntil("#got >= 3"));
        EXPECT_EQ(Got(3), "up|true|third.jpg|" + photo + "|0");
    }
}

TEST_F(CloudPhotoThreadTest, AReplacedPhotoGoesOnlyOnceTheNewOneIsStored) {
    for (const Agent* a : {&ali, &tencent}) {
        SCOPED_TRACE(a->service);
        Configure(*a, false);
        server.SetObject(a->service, "old.jpg", "OLD");
        const std::string photo = Photo("new.jpg", "NEW");

        // The new photo is refused: the old one stays where it was.
        server.Fail(a->service, "PUT", 500, "InternalError");
        OpenCamera(photo, "new.jpg", "old.jpg");
        Frames(1);
        Settle();
        EXPECT_EQ(server.Object(a->service, "old.jpg"), "OLD");
        EXPECT_FALSE(server.HasObject(a->service, "new.jpg"));
        if (a->type == 1)
            EXPECT_EQ(GotCount(), 0);
        else  // the second store reports its server errors as {"code", "msg"}
            EXPECT_EQ(Got(1),
                      "state|{\n  \"code\": \"InternalError\",\n  \"msg\": \"scripted "
                      "InternalError\"\n}|new.jpg|" +
                          photo);

        // Stored, then the old one deleted; a failed delete does not undo the upload.
        vm->Run("got = {}", "reset");
        OpenCamera(photo, "new.jpg", "old.jpg");
        ASSERT_TRUE(RunUntil("#got > 0"));
        Settle();
        EXPECT_EQ(Got(1), "up|true|new.jpg|" + photo + "|0");
        EXPECT_FALSE(server.HasObject(a->service, "old.jpg"));
        auto r = server.Requests();
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(r[r.size() - 2], a->service + " PUT new.jpg 200");
        EXPECT_EQ(r.back(), a->service + " DELETE old.jpg 204");

        server.Fail(a->service, "DELETE", 403, "AccessDenied");
        server.SetObject(a->service, "old2.jpg", "OLD2");
        vm->Run("got = {}", "reset");
        OpenCamera(photo, "new2.jpg", "old2.jpg");
        ASSERT_TRUE(RunUntil("#got > 0"));
        EXPECT_EQ(Got(1), "up|true|new2.jpg|" + photo + "|0");
        EXPECT_EQ(server.Object(a->service, "new2.jpg"), "NEW");

        // Uploading under the same key keeps it.
        vm->Run("got = {}", "reset");
        OpenCamera(photo, "new2.jpg", "new2.jpg");
        ASSERT_TRUE(RunUntil("#got > 0"));
        Settle();
        EXPECT_EQ(server.Object(a->service, "new2.jpg"), "NEW");
    }
}

TEST_F(CloudPhotoThreadTest, DownloadsReplaceTheFileWholeOrNotAtAll) {
    for (const Agent* a : {&ali, &tencent}) {
        SCOPED_TRACE(a->service);
        Configure(*a, false);
        const std::string target = dir / ("got/" + a->service + "/photo.jpg");
        server.SetObject(a->service, kKey, std::string(3 << 20, 'n'));  // three chunks
        vm->Run("SDKManager.DownloadFile('" + target + "', '" + kKey + "')", "download");
        ASSERT_TRUE(RunUntil("#got > 0"));
        EXPECT_EQ(Got(1), "down|true|" + kKey + "|" + target + "|0");
        EXPECT_EQ(qv::ReadFile(target).size(), size_t(3 << 20));

        // Two downloads into one file at once: each writes a file of its own beside it.
        server.SetObject(a->service, "other.jpg", std::string(3 << 20, 'o'));
        vm->Run("got = {} SDKManager.DownloadFile('" + target + "', 'other.jpg')", "twice");
        vm->Run("SDKManager.DownloadFile('" + target + "', 'other.jpg')", "twice");
        Settle();
        EXPECT_EQ(GotCount(), 2);
        EXPECT_EQ(qv::ReadTextFile(target), std::string(3 << 20, 'o'));

        // A cut answer and a missing object leave the old file and nothing beside it.
        qv::WriteTextFileAtomic(target, "OLD");
        server.cutGets = true;
        vm->Run("got = {} SDKManager.DownloadFile('" + target + "', '" + kKey + "')", "cut");
        Settle();
        server.cutGets = false;
        EXPECT_EQ(GotCount(), 0);
        vm->Run("SDKManager.DownloadFile('" + target + "', 'missing.jpg')", "missing");
        Settle();
        EXPECT_EQ(qv::ReadTextFile(target), "OLD");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / ("got/" + a->service)),
                                std::filesystem::directory_iterator()),
                  1);
        if (a->type == 1) {
            EXPECT_EQ(GotCount(), 0);
        } else {
            ASSERT_EQ(GotCount(), 1);
            EXPECT_NE(Got(1).find("\"code\": \"NoSuchKey\""), std::string::npos) << Got(1);
        }
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Failed with error code: NoSuchKey; Error info: scripted NoSuchKey. "
                  "\nRequestID:req-1\tHostID:host-1"),
              std::string::npos);
    testing::internal::CaptureStdout();
}

TEST_F(CloudPhotoThreadTest, DeletesListingsAndStorageErrorsAreOnlyLogged) {
    Configure(ali, false);
    server.SetObject("oss", "a.jpg", "A");
    server.SetObject("oss", "b.jpg", "B");
    EXPECT_EQ(Lua("return table.concat(SDKManager.icloud:ShowAllObjects(), ',')"), "a.jpg,b.jpg");
    const std::string local = Photo("a.jpg", "A");
    vm->Run("SDKManager.DeleteFile('a.jpg', '" + local + "')", "delete");
    Settle();
    EXPECT_FALSE(server.HasObject("oss", "a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(local));

    server.Fail("oss", "PUT", 503, "ServiceUnavailable");
    vm->Run("SDKManager.UploadFileWithParams('" + Photo("c.jpg", "C") + "', 'c.jpg', '', false)",
            "upload");
    Settle();
    EXPECT_EQ(GotCount(), 0);
    bool logged = false;
    for (auto& line : ConsoleWindow::TakeAll())
        logged = logged || line.message ==
                               "Failed with error code: ServiceUnavailable; Error info: scripted "
                               "ServiceUnavailable. \nRequestID:req-1\tHostID:host-1";
    EXPECT_TRUE(logged);

    // Credentials the store refuses: the signature check fails, and that is logged too.
    vm->Run("SDKManager.instance:InitOssClient('testid', 'wrong', ENDPOINT, BUCKET, nil)", "wrong");
    vm->Run("SDKManager.UploadFileWithParams('" + Photo("d.jpg", "D") + "', 'd.jpg', '', false)",
            "upload");
    Settle();
    expectedBadSignatures = 1;
    EXPECT_EQ(server.badSignatures(), 1);
    EXPECT_EQ(GotCount(), 0);
    EXPECT_FALSE(server.HasObject("oss", "d.jpg"));
    vm->Run("SDKManager.instance:InitOssClient('testid', 'testsecret', ENDPOINT, BUCKET, nil)",
            "right");
    vm->Run("SDKManager.UploadFileWithParams('" + Photo("d.jpg", "D") + "', 'd.jpg', '', false)",
            "upload");
    ASSERT_TRUE(RunUntil("#got > 0"));
}

TEST_F(CloudPhotoThreadTest, ACallbackMaySwitchTheAgentWhileResultsAreDelivered) {
    Configure(tencent, false);
    server.SetObject("cos", "a.jpg", "A");
    vm->Run(R"(SDKManager.RegisterUploadDownloadCallback(nil, function(ok, key)
        got[#got + 1] = key
        SDKManager.SetCloudAgentType(1)
    end))",
            "switching");
    for (const char* name : {"a1", "a2"})
        vm->Run("SDKManager.DownloadFile('" + (dir / name) + "', 'a.jpg')", "download");
    Settle();
    // The second result found the dropped agent's callbacks gone.
    EXPECT_EQ(GotCount(), 1);
    EXPECT_NE(dynamic_cast<AliYunAgent*>(SDKManager::icloud()), nullptr);
}

TEST_F(CloudPhotoThreadTest, AMissingPhotoIsLoggedAndFreesTheMark) {
    Configure(tencent, false);
    vm->Run("SDKManager.UploadFileWithParams('" + (dir / "none.jpg") + "', 'n.jpg', '', false)",
            "missing");
    Settle();
    EXPECT_EQ(GotCount(), 0);
    bool logged = false;
    for (auto& line : ConsoleWindow::TakeAll()) logged = logged || line.message == "文件不存在";
    EXPECT_TRUE(logged);
    const std::string photo = Photo("n.jpg", "N");
    vm->Run("SDKManager.UploadFileWithParams('" + photo + "', 'n.jpg', '', false)", "present");
    ASSERT_TRUE(RunUntil("#got > 0"));
    EXPECT_EQ(Got(1), "up|true|n.jpg|" + photo + "|0");
}

TEST_F(CloudPhotoThreadTest, SwitchingAgentsOrRestartingWhileWorkersRun) {
    Configure(ali, false);
    server.SetObject("oss", "big.jpg", std::string(1 << 20, 'b'));
    server.delayMs = 100;
    const std::string photo = Photo("p.jpg", "P");
    for (int i = 0; i < 3; ++i) {
        vm->Run("SDKManager.DownloadFile('" + (dir / ("d" + std::to_string(i))) + "', 'big.jpg')",
                "download");
        vm->Run("SDKManager.DeleteFile('gone" + std::to_string(i) + "', '')", "delete");
    }
    vm->Run("SDKManager.UploadFileWithParams('" + photo + "', 'p.jpg', '', false)", "upload");
    // Switched away and back while all of them run: the old callbacks are gone.
    vm->Run("SDKManager.SetCloudAgentType(2) SDKManager.SetCloudAgentType(1)", "switch");
    Frames(3);
    // A restart: the VM goes, a new one registers its callbacks while the workers still run.
    SDKManager::ClearCallbacks();
    vm->Close();
    vm = std::make_unique<qv::Vm>();
    Configure(ali, false);
    for (int i = 0; i < 20 && CloudWorkers::running() > 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Settle();
    server.delayMs = 0;
    EXPECT_EQ(server.Object("oss", "p.jpg"), "P");
    // Whatever was delivered went to the new VM, and the machinery still works.
    vm->Run("got = {}", "reset");
    vm->Run("SDKManager.UploadFileWithParams('" + photo + "', 'q.jpg', '', false)", "upload");
    ASSERT_TRUE(RunUntil("#got > 0"));
    EXPECT_EQ(Got(1), "up|true|q.jpg|" + photo + "|0");
}

}  // namespace
}  // namespace QVGame
