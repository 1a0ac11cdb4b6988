/*
 * Runs the HTTP client against a loopback server, frame by frame, and checks the tables its
 * callbacks receive. A test puts bodies or a fault on the server, sends requests whose callbacks
 * append to a vector, and runs frames until the vector is filled. Requests that must be told apart
 * get a vector each, so the order in which they finish does not matter. Downloads are checked on
 * disk as well, under the temporary directory.
 */
#include "update/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "DownloadFixture.h"
#include "base/Error.h"
#include "update/ZipUtil.h"

namespace QVGame::test {
namespace {

namespace fs = std::filesystem;
using qvtest::Fault;

class HttpClientTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        client = (new Engine::Node("HttpClient"))->AddComponent<HttpClient>();
    }
    // Callers compare the whole list, so an unexpected "error" or "errorType" key fails the test
    // just as a lacking one does.
    static std::vector<std::string> Keys(const Result& r) {
        std::vector<std::string> keys;
        for (auto& [k, v] : r) keys.push_back(k);
        return keys;
    }
    // "data" of a failure must parse as the error object.
    static void ExpectErrorObject(const Result& r, const std::string& message) {
        // parse() throws on malformed JSON and at() on a lacking key, so a message put into the
        // object without escaping fails here.
        const auto json = nlohmann::json::parse(r.at("data").AsText());
        EXPECT_EQ(json.at("code"), -1);
        EXPECT_EQ(json.at("message"), message);
    }
    // Stops at the first result. A second callback would go unseen, so tests that expect exactly
    // one run more frames before they check the count.
    bool Wait(const std::vector<Result>& results) {
        return RunUntil([&] { return !results.empty(); });
    }

    // Set anew by SetUp for each test and not deleted here.
    HttpClient* client = nullptr;
    qvtest::FaultyServer server;
};

TEST_F(HttpClientTest, GetAndPostsGiveTheBodyAndItsMeasures) {
    server.Put("page", "plain page");
    struct Case {
        const char* name;
        std::function<void(HttpCallback)> send;
        std::string data;
    };
    const std::string url = server.host() + "page";
    // A post is answered with the content type, a newline and the body as it arrived, so the
    // expected text shows what the client really sent, not the stored page.
    const Case cases[] = {
        {"get", [&](HttpCallback cb) { client->Get(url, false, 5, cb, false); }, "plain page"},
        {"form post",
         [&](HttpCallback cb) {
             // The form is normalised before sending: empty pieces and "broken", which has no "=",
             // are dropped, the value of b is trimmed and percent-encoded, and the fields are
             // sorted, so a comes before b.
             client->Post(url, "b= two words &&a=1&broken", false, 5, cb, true);
         },
         "application/x-www-form-urlencoded\na=1&b=two%20words"},
        {"json post",
         [&](HttpCallback cb) { client->PostJson(url, "{\"k\":\"é\"}", false, 0, cb, false); },
         "application/json;charset=utf-8\n{\"k\":\"é\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Result> results;
        c.send(Record(results));
        ASSERT_TRUE(Wait(results));
        // Two more frames give a wrongly repeated callback the time to show up in the count below.
        Frames(2);
        ASSERT_EQ(results.size(), 1u);
        Result& r = results[0];
        EXPECT_EQ(Keys(r), (std::vector<std::string>{"data", "size", "speed", "status"}));
        EXPECT_EQ(r["status"].AsInteger(), 200);
        EXPECT_EQ(r["data"].AsText(), c.data);
        // The size counts bytes, not characters: the "é" of the JSON body adds two.
        EXPECT_EQ(r["size"].AsInteger(), int64_t(c.data.size()));
        EXPECT_GE(r["speed"].AsNumber(), 0);
    }
}

TEST_F(HttpClientTest, PostWithAFieldTwiceIsRefused) {
    // The refusal is an exception out of the call itself; nothing is reported through the
    // callback, which is empty here.
    EXPECT_THROW(client->Post(server.host() + "page", "a=1&a=2", false, 0, {}, false),
                 Engine::ArgumentError);
}

// The text before the separator goes to "data" and the bytes after it into the file, from the
// inflated body when needUnZip is set.
TEST_F(HttpClientTest, DownloadSplitsTheTextPartFromTheFile) {
    // The file part ends with a separator of its own. Only the first one may split the body, or
    // these last bytes would be lost from the file.
    const std::string text = "版本 2 ok", file = Bytes(70000, 5) + HttpClient::SEPARATER;
    const std::string split = text + HttpClient::SEPARATER + file;
    const auto deflated =
        ZipUtil::Compress_Deflate(std::vector<uint8_t>(split.begin(), split.end()));
    struct Case {
        const char* name;
        std::string body;
        bool unzip;
        std::string md5;
        std::string data, saved;
    };
    // The md5 is taken over the whole body, text part and separator included, not over the saved
    // file. A body without a separator goes entirely into the file and leaves "data" empty.
    const Case cases[] = {
        {"split", split, false, "", text, file},
        {"split, md5 checked", split, false, Md5(split), text, file},
        {"inflated", std::string(deflated.begin(), deflated.end()), true, "", text, file},
        {"no separator", "only bytes", false, "", "", "only bytes"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own name, d0 to d3, so a file saved by an earlier case cannot satisfy
        // a later check.
        const std::string name = "d" + std::to_string(n++);
        server.Put(name, c.body);
        const std::string target = dir.path() + "/out/" + name;
        std::vector<Result> results;
        client->DownloadFile(server.host() + name, target, c.unzip, 5, Record(results), false,
                             c.md5);
        ASSERT_TRUE(Wait(results));
        Frames(2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]["status"].AsInteger(), 200);
        EXPECT_EQ(results[0]["data"].AsText(), c.data);
        // Compared inside EXPECT_TRUE, so that a mismatch does not print 70000 binary bytes.
        EXPECT_TRUE(ReadOr(target) == c.saved);
    }
}

TEST_F(HttpClientTest, FailuresGiveAValidErrorObject) {
    server.Put("gone", "", Fault::NotFound);
    server.Put("file", "bytes");
    server.Put("other", "bytes");
    std::vector<Result> http, mismatch, unsaved;
    client->Get(server.host() + "gone", false, 5, Record(http), false);
    // An MD5 in hex has 32 digits, so "0123" can match no body.
    client->DownloadFile(server.host() + "file", dir.path() + "/m", false, 5, Record(mismatch),
                         false, "0123");
    // The folder of the target is a file whose name the failure message quotes.
    const std::string blocker = dir.Write("a \"b\" \\c", "x");
    // No folder can be created below a regular file, so this request fails when it comes to
    // saving.
    client->DownloadFile(server.host() + "other", blocker + "/sub/f", false, 5, Record(unsaved),
                         false, "");
    ASSERT_TRUE(RunUntil([&] { return !http.empty() && !mismatch.empty() && !unsaved.empty(); }));

    EXPECT_EQ(http[0]["status"].AsInteger(), 404);
    EXPECT_EQ(http[0]["errorType"].AsText(), "http");
    ExpectErrorObject(http[0], http[0]["error"].AsText());

    // A mismatch has the same keys as a success, without "error" or "errorType". Only the object
    // in "data" tells a caller that the download failed.
    EXPECT_EQ(Keys(mismatch[0]), (std::vector<std::string>{"data", "size", "speed", "status"}));
    ExpectErrorObject(mismatch[0], "md5 not match");
    EXPECT_FALSE(fs::exists(dir.path() + "/m"));

    // Parsing undoes the escaping, so the name is searched for with its bare quotes and backslash.
    const auto json = nlohmann::json::parse(unsaved[0]["data"].AsText());
    EXPECT_EQ(json.at("code"), -1);
    const std::string message = json.at("message");
    EXPECT_NE(message.find("a \"b\" \\c"), std::string::npos);
    EXPECT_EQ(message.back(), '\n');
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // A port that was free a moment ago and has no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one at bind; getsockname then writes it back
    // into addr, in network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    std::vector<Result> results;
    client->Get("http://127.0.0.1:" + std::to_string(port) + "/x", false, 5, Record(results),
                false);
    ASSERT_TRUE(Wait(results));
    // No response came, so there is no HTTP status to report and it stays 0.
    EXPECT_EQ(results[0]["status"].AsInteger(), 0);
    EXPECT_EQ(results[0]["errorType"].AsText(), "network");
    ExpectErrorObject(results[0], results[0]["error"].AsText());
}

// Cancelled while waiting and while its body arrives: neither calls back, nor saves.
TEST_F(HttpClientTest, CancelledDownloadsNeverCallBack) {
    // In pieces of 4096 bytes the slow body takes 49 pieces, about a second at 20 ms each, which
    // leaves time to cancel it halfway.
    server.pieceSize = 4096;
    server.pieceDelayMs = 20;
    server.Put("slow", Bytes(200000, 2));
    server.Put("queued", "q");
    // With one task at a time, the second download stays in state Created while the first one
    // runs.
    client->maxRequestTask = 1;
    std::vector<Result> results;
    HttpRequestTask* running = client->DownloadFile(server.host() + "slow", dir.path() + "/slow",
                                                    false, 10, Record(results), false, "");
    HttpRequestTask* waiting = client->DownloadFile(server.host() + "queued", dir.path() + "/q",
                                                    false, 10, Record(results), false, "");
    ASSERT_TRUE(RunUntil([&] { return running->progress() > 0; }));
    EXPECT_EQ(waiting->state(), HttpTask::ETaskState::Created);
    // The waiting task goes first: cancelling the running one could free its place and let the
    // queued request start.
    client->CancelDownload(waiting);
    client->CancelDownload(running);
    const int before = server.requests();
    // The condition is never true, so frames run for the full limit and a late callback, request
    // or save has time to appear. The result is false by design and ignored.
    RunUntil([] { return false; }, 1.0);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(server.requests(), before);
    EXPECT_FALSE(fs::exists(dir.path() + "/slow"));
    EXPECT_FALSE(fs::exists(dir.path() + "/q"));
}

}  // namespace
}  // namespace QVGame::test
