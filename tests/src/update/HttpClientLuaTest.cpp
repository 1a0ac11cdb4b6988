// The HTTP client as scripts use it: a GET and a download with a text part, from Lua, against the
// loopback host.
#include <filesystem>

#include "DownloadFixture.h"
#include "script/Vm.h"
#include "update/HttpClient.h"

namespace QVGame::test {
namespace {

class HttpClientLuaTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        (new Engine::Node("HttpClient"))->AddComponent<HttpClient>();
    }
    // Frames until the chunk runs without an error.
    bool RunUntilLua(const std::string& check) {
        return RunUntil([&] {
            try {
                vm.Run(check, "check");
                return true;
            } catch (const std::exception&) {
                return false;
            }
        });
    }

    qvtest::FaultyServer server;
    qv::Vm vm;
};

TEST_F(HttpClientLuaTest, ResultsReachLuaAsTables) {
    server.Put("page", "hello");
    server.Put("pack", "v2" + HttpClient::SEPARATER + "BIN");
    const std::string save = dir / "got/pack.bin";
    vm.Run("HOST = '" + server.host() + "'; SAVE = '" + save + "'", "setup");
    vm.Run(R"(
        local client = HttpClient.instance
        client:Get(HOST .. "page", false, 5, function(r) page = r end, false)
        task = client:DownloadFile(HOST .. "pack", SAVE, false, 5, function(r) pack = r end,
                                   false, "")
        assert(task.parameters.url == HOST .. "pack")
    )",
           "send");
    ASSERT_TRUE(RunUntilLua("assert(page and pack)"));
    vm.Run(R"(
        assert(page.status == 200 and page.data == "hello" and page.size == 5, page.data)
        assert(page.error == nil and page.errorType == nil)
        assert(pack.status == 200 and pack.data == "v2", pack.data)
    )",
           "results");
    EXPECT_EQ(ReadOr(save), "BIN");
}

}  // namespace
}  // namespace QVGame::test
