/*
 * Carries out one HTTP request, or the read of one local file, on a worker thread while the handle
 * is polled for its state. The handle and the worker own a Shared block together; setters fill its
 * inputs before Send, and afterwards the worker reads them without a lock. Results pass back under
 * the block's mutex, and done is set last, so a caller that sees isDone finds the final values.
 * Abort and the destructor reach the worker through the transfer that the block holds.
 */
#include "net/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "base/File.h"
#include "net/HttpTransfer.h"

namespace Engine {

// What the worker and the handle share; the worker writes, the main thread reads.
struct WebRequest::Shared {
    // From here to body are the inputs. They need no lock because the setters refuse changes once
    // sent is true, and the thread starts after that.
    std::string url, method;
    int timeout = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;
    qv::HttpTransfer transfer;
    // sent is a one-way latch taken by Send or Abort, whichever comes first; done is set when the
    // request has ended.
    std::atomic<bool> sent{false}, done{false};
    bool localFile = false;  // url is a path on this machine

    mutable std::mutex mutex;  // guards what follows
    std::vector<uint8_t> received;
    std::string error;
    int64_t code = 0;
    bool httpError = false, networkError = false;
    float down = 0, up = 0;

    // Takes the mutex itself, so a caller must not hold it. done is set after the error fields,
    // still under the lock.
    void Finish(std::string err, bool network) {
        std::lock_guard<std::mutex> lock(mutex);
        error = std::move(err);
        networkError = network;
        done.store(true);
    }

    // The file is read before the lock is taken, so getters on the main thread do not wait for the
    // disk. The exception is caught because one that left the thread function would end the
    // process.
    void ReadLocalFile() {
        std::vector<uint8_t> bytes;
        try {
            bytes = qv::ReadFile(url);
        } catch (const std::exception& e) {
            return Finish(e.what(), true);
        }
        std::lock_guard<std::mutex> lock(mutex);
        received = std::move(bytes);
        // Reports a successful read as an HTTP success would be, so callers can test both kinds of
        // request alike.
        code = 200;
        down = up = 1;
        done.store(true);
    }

    void Run() {
        if (localFile) return ReadLocalFile();
        qv::HttpRequestSpec spec;
        spec.url = url;
        spec.method = method;
        spec.headers = headers;
        spec.body = body;
        // One setting gives both limits, in milliseconds: 5 becomes 5000, while 0 or a negative
        // value becomes 30000.
        spec.connectTimeoutMs = spec.stallTimeoutMs = (timeout > 0 ? timeout : 30) * 1000;
        auto onHead = [this](const qv::HttpHead& head) {
            std::lock_guard<std::mutex> lock(mutex);
            code = head.status;
            // Reserves only for an announced, non-empty body; a negative length would turn into a
            // huge size_t.
            if (head.length > 0) received.reserve(size_t(head.length));
            return true;
        };
        auto onData = [this](qv::ByteView data) {
            std::lock_guard<std::mutex> lock(mutex);
            received.insert(received.end(), data.begin(), data.end());
            return true;
        };
        auto onProgress = [this](int64_t u, int64_t ut, int64_t d, int64_t dt) {
            std::lock_guard<std::mutex> lock(mutex);
            // A total of 0 means there is no known size, so progress stays at 0 instead of
            // dividing by zero. 50 of 200 bytes gives 0.25.
            up = ut > 0 ? float(double(u) / double(ut)) : 0.f;
            down = dt > 0 ? float(double(d) / double(dt)) : 0.f;
        };
        qv::HttpResult r = transfer.Run(spec, onHead, onData, onProgress);
        // Both failure returns come before the lock below, since Finish locks the same
        // non-recursive mutex.
        if (r.outcome == qv::HttpResult::Aborted) return Finish("Request aborted", true);
        if (r.outcome != qv::HttpResult::Done) return Finish(r.message, true);
        std::lock_guard<std::mutex> lock(mutex);
        // Set by hand, because a body of unknown size has reported 0 until now.
        down = up = 1;
        // An error status still counts as a finished transfer: networkError stays false and the
        // received body stays readable. 404 gives "HTTP 404"; 302 is not an error here.
        if (code >= 400) {
            httpError = true;
            error = "HTTP " + std::to_string(code);
        }
        done.store(true);
    }
};

WebRequest::WebRequest(const std::string& url, const std::string& method)
    : shared_(std::make_shared<Shared>()) {
    shared_->url = url;
    shared_->method = method;
}

// Aborts first so that join need not wait for a whole transfer. The join is required: destroying a
// joinable std::thread terminates the process. A request that never started a worker skips it.
WebRequest::~WebRequest() {
    shared_->transfer.Abort();
    if (worker_.joinable()) worker_.join();
}

Ref<WebRequest> WebRequest::Get(const std::string& url) {
    return MakeRef<WebRequest>(url, "GET");
}

Ref<WebRequest> WebRequest::GetLocalFile(const std::string& fileUrl) {
    const std::string scheme = "file://";
    auto r = MakeRef<WebRequest>(
        fileUrl.starts_with(scheme) ? fileUrl.substr(scheme.size()) : fileUrl, "GET");
    r->shared_->localFile = true;
    return r;
}

// Fields follow the map's order, by name: {b: "x", a: "1 2"} is sent as "a=1%202&b=x". An empty
// form sends an empty body.
Ref<WebRequest> WebRequest::Post(const std::string& url,
                                 const std::map<std::string, std::string>& form) {
    std::string text;
    for (auto& [name, value] : form) {
        char* n = curl_easy_escape(nullptr, name.c_str(), int(name.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), int(value.size()));
        text += (text.empty() ? "" : "&") + std::string(n) + "=" + v;
        // The escaped strings belong to libcurl and must go back through curl_free; text already
        // holds copies.
        curl_free(n);
        curl_free(v);
    }
    auto r = PostBytes(url, std::vector<uint8_t>(text.begin(), text.end()),
                       "application/x-www-form-urlencoded");
    return r;
}

Ref<WebRequest> WebRequest::PostBytes(const std::string& url, const std::vector<uint8_t>& body,
                                      const std::string& contentType) {
    auto r = MakeRef<WebRequest>(url, "POST");
    r->SetBody(body);
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

Ref<WebRequest> WebRequest::Put(const std::string& url, const std::vector<uint8_t>& body) {
    auto r = MakeRef<WebRequest>(url, "PUT");
    r->SetBody(body);
    return r;
}

std::string WebRequest::url() const {
    return shared_->url;
}

std::string WebRequest::method() const {
    return shared_->method;
}

int WebRequest::timeout() const {
    return shared_->timeout;
}

void WebRequest::timeout(int seconds) {
    if (!shared_->sent.load()) shared_->timeout = seconds;
}

// Appends without looking for an earlier entry, so the same name set twice stays in the list
// twice. An empty name is ignored.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!shared_->sent.load() && !name.empty()) shared_->headers.emplace_back(name, value);
}

void WebRequest::SetBody(const std::vector<uint8_t>& body) {
    if (!shared_->sent.load()) shared_->body = body;
}

// The exchange lets a single call through. A rejected method or address finishes on the calling
// thread, so isDone is already true when Send returns and no worker exists.
void WebRequest::Send() {
    if (shared_->sent.exchange(true)) return;
    const std::string& m = shared_->method;
    if (m != "GET" && m != "POST" && m != "PUT")
        return shared_->Finish("unsupported method: " + m, true);
    if (!shared_->localFile && !qv::IsHttpUrl(shared_->url))
        return shared_->Finish("only http and https urls are fetched: " + shared_->url, true);
    // The thread captures the shared block and not this, so what it works on stays alive by its
    // own reference.
    worker_ = std::thread([s = shared_] { s->Run(); });
}

// A running request ends later, when its worker sees the transfer stop; an unsent one finishes
// here, and taking sent makes a later Send do nothing.
void WebRequest::Abort() {
    shared_->transfer.Abort();
    if (!shared_->sent.exchange(true)) shared_->Finish("Request aborted", true);
}

bool WebRequest::isDone() const {
    return shared_->done.load();
}

bool WebRequest::isHttpError() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->httpError;
}

bool WebRequest::isNetworkError() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->networkError;
}

std::string WebRequest::error() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->error;
}

// Stays 0 until the answer's head arrives, so it can be read before isDone.
int64_t WebRequest::responseCode() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->code;
}

float WebRequest::downloadProgress() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->down;
}

float WebRequest::uploadProgress() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->up;
}

int64_t WebRequest::downloadedBytes() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return int64_t(shared_->received.size());
}

// Copies the whole body under the lock, and during a transfer returns what has arrived so far. To
// poll the size, downloadedBytes avoids the copy.
std::vector<uint8_t> WebRequest::data() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->received;
}

std::string WebRequest::text() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return std::string(shared_->received.begin(), shared_->received.end());
}

}  // namespace Engine
