// The result pool, queue and busy mark that both cloud agents share, without any network.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "core/ConsoleWindow.h"
#include "core/Logger.h"
#include "platform/cloud/CloudAgentKind.h"

namespace QVGame {
namespace {

struct Recorder {
    std::vector<std::string> got;
    ICloud::FileCallback File(const std::string& kind) {
        return [this, kind](bool ok, std::string key, std::string, int32_t reason) {
            got.push_back(kind + " " + (ok ? "true " : "false ") + key + " " +
                          std::to_string(reason));
        };
    }
    ICloud::StateCallback State() {
        return [this](std::string msg, std::string key, std::string) {
            got.push_back("state " + key + " " + msg);
        };
    }
};

TEST(CloudAgentKindTest, BurstsRegistrationsAndFailingCallbacksLoseNoResult) {
    Logger::logLevel(LogLevel::Info);
    ConsoleWindow::TakeAll();
    CloudAgentKind kind("create AliStruct");
    Recorder r;
    // Before any registration the pool is empty: results are delivered to nobody.
    kind.Queue("early", "", "", EState::Downloading);
    kind.Deliver(nullptr, nullptr, nullptr);

    kind.FillPool();
    for (int i = 0; i < 6; ++i) kind.Queue("k" + std::to_string(i), "", "", EState::Downloading);
    kind.FillPool();  // registering again leaves the waiting records alone
    for (int i = 6; i < 12; ++i) kind.Queue("k" + std::to_string(i), "", "", EState::Downloading);
    int extra = 0;
    for (auto& line : ConsoleWindow::TakeAll()) extra += line.message == "create AliStruct";
    EXPECT_EQ(extra, 1 + 2);  // the early one, and the two past the ten slots

    int calls = 0;
    ICloud::FileCallback failing = [&](bool, std::string key, std::string, int32_t) {
        ++calls;
        if (key == "k0") throw Engine::Error("the script failed");
        r.got.push_back(key);
    };
    kind.Deliver(nullptr, failing, nullptr);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(r.got.size(), 11u);
    EXPECT_EQ(r.got.back(), "k11");
    // Nothing new: the next frame costs nothing and calls nobody.
    kind.Deliver(nullptr, failing, nullptr);
    EXPECT_EQ(calls, 12);
    Logger::logLevel(LogLevel::Warning);
}

TEST(CloudAgentKindTest, OnlyTheUploadThatSetTheMarkFreesIt) {
    CloudAgentKind kind("");
    kind.FillPool();
    Recorder r;
    kind.uploadParam->Set("running.jpg", "/p/running.jpg", "", EState::None);
    const uint64_t first = kind.BeginUpload();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(kind.BeginUpload(), 0u);  // refused, with the record of the running upload
    kind.Deliver(r.File("up"), r.File("down"), r.State());
    ASSERT_EQ(r.got, (std::vector<std::string>{"up true running.jpg 211112"}));
    EXPECT_TRUE(kind.uploading());  // delivering the refusal leaves the mark alone

    kind.EndUpload(first + 1);  // not the holder
    EXPECT_TRUE(kind.uploading());
    kind.Queue("running.jpg", "", "{\"code\": 1}", EState::Varifying, 0);  // a download's error
    kind.Deliver(r.File("up"), r.File("down"), r.State());
    EXPECT_TRUE(kind.uploading());
    kind.Queue("running.jpg", "", "pass", EState::Varifying, first);
    kind.Deliver(r.File("up"), r.File("down"), r.State());
    EXPECT_FALSE(kind.uploading());
    EXPECT_EQ(r.got.back(), "state running.jpg pass");

    // A late end of the first upload does not free a mark that a second one holds.
    const uint64_t second = kind.BeginUpload();
    kind.EndUpload(first);
    EXPECT_TRUE(kind.uploading());
    kind.EndUpload(second);
    EXPECT_FALSE(kind.uploading());
}

}  // namespace
}  // namespace QVGame
