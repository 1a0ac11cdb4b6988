#pragma once
// One blocking HTTP or HTTPS request, run on the calling (worker) thread and abortable from any
// other. Redirects are followed (to http and https only); TLS peers and host names are verified
// against Engine::Network::caFile. No proxy, no reuse of connections, no compression. A transfer
// waits for a slot of Engine::Network's connection cap before it connects.
//
// Time-outs: connectTimeoutMs bounds connecting (TLS included); stallTimeoutMs bounds any wait
// in which no byte moves in either direction. Both fail the transfer with CURLE_OPERATION_TIMEDOUT
// (28). An abort ends the transfer at once, whatever it is waiting for.
//
// The response head reaches onHead before the first body byte (or at the end for an empty body);
// body bytes reach onData in pieces of at most chunkSize bytes. A sink that returns false stops
// the transfer (outcome Stopped); sinks run on the thread that called Run.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Bytes.h"

namespace qv {

struct HttpHead {
    int status = 0;
    int64_t length = -1;      // announced body length; -1 when none was announced
    int64_t rangeStart = -1;  // first byte of a Content-Range answer; -1 without one
};

struct HttpRequestSpec {
    std::string url;
    std::string method = "GET";  // GET, POST, PUT, DELETE
    int64_t offset = 0;          // above 0: ask for the bytes from here to the end
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;
    int connectTimeoutMs = 10000;
    int stallTimeoutMs = 10000;
    size_t chunkSize = 0;  // 0: pieces as they arrive
};

struct HttpResult {
    enum Outcome { Done, Aborted, Stopped, Failed } outcome = Failed;
    int transportCode = 0;  // the failure's libcurl code; 0 when the exchange itself went fine
    std::string message;    // the failure's text
    bool gotHead = false;
    HttpHead head;
    int64_t received = 0;  // body bytes
};

class HttpTransfer {
public:
    using HeadSink = std::function<bool(const HttpHead& head)>;
    using DataSink = std::function<bool(ByteView data)>;
    // (uploaded, upload total, downloaded, download total); totals 0 when unknown.
    using ProgressSink = std::function<void(int64_t, int64_t, int64_t, int64_t)>;

    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Once per object.
    HttpResult Run(const HttpRequestSpec& spec, const HeadSink& onHead, const DataSink& onData,
                   const ProgressSink& onProgress = {});
    // Any thread, any time (before Run too: Run then ends at once as Aborted).
    void Abort();
    bool aborted() const { return aborted_.load(); }
    // Sleeps up to ms on the worker; an abort cuts it short (false).
    bool Sleep(int64_t ms);

private:
    struct Exchange;
    std::atomic<bool> aborted_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    void* multi_ = nullptr;  // set while Run waits, for Abort to wake it
};

// Whether url names an http or https resource (the only schemes transfers accept).
bool IsHttpUrl(const std::string& url);

}  // namespace qv
