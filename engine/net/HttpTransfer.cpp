/*
 * Performs one request with a libcurl easy handle driven through a multi handle, so that its waits
 * can be interrupted. Run waits for a connection slot, sets the options, then alternates between
 * performing and polling until the transfer ends, stalls or is aborted. Meanwhile the callbacks in
 * Exchange note activity, build the head and feed the sinks. Abort only sets a flag and wakes
 * whoever waits; the loop and the callbacks act on it. mutex_ guards the multi_ pointer that Run
 * publishes for Abort.
 */
#include "net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/Path.h"
#include "net/Network.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

void GlobalInit() {
    // A local static is initialised once even when several threads construct transfers together,
    // which matters as curl_global_init is not thread-safe in every libcurl build.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

int64_t ParseRangeStart(const std::string& line) {
    // "Content-Range: bytes 4000-9999/10000"
    auto pos = line.find("bytes");
    if (pos == std::string::npos) return -1;
    pos += 5;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    int64_t v = 0;
    bool any = false;
    for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos, any = true)
        v = v * 10 + (line[pos] - '0');
    return any ? v : -1;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    const std::string lower = ToLowerAscii(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// What the libcurl callbacks share with Run.
struct HttpTransfer::Exchange {
    HttpTransfer* owner;
    CURL* easy;
    const HttpRequestSpec* spec;
    const HeadSink* onHead;
    const DataSink* onData;
    const ProgressSink* onProgress;
    HttpResult result;
    std::string contentRange;
    bool stopped = false;
    // Starts when Run creates the exchange, after the slot was obtained, so waiting for a slot
    // does not count as a stall.
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastUp = 0, lastDown = 0;

    // Called for each arriving block and once more after the loop; gotHead makes sure that onHead
    // runs once at most. False means that the sink refused and the transfer must end.
    bool SendHead() {
        if (result.gotHead) return true;
        long code = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (code <= 0) return true;  // no answer at all
        result.gotHead = true;
        result.head.status = int(code);
        result.head.length = length;
        result.head.rangeStart = contentRange.empty() ? -1 : ParseRangeStart(contentRange);
        if (*onHead && !(*onHead)(result.head)) stopped = true;
        return !stopped;
    }

    static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
        auto* x = static_cast<Exchange*>(user);
        std::string line(data, size * n);
        x->lastActivity = Clock::now();
        if (line.rfind("HTTP/", 0) == 0) x->contentRange.clear();  // a new (redirected) answer
        // Header names ignore case. 14 is the length of "content-range:", and what follows it is
        // left to ParseRangeStart.
        if (line.size() > 14 && ToLowerAscii(line.substr(0, 14)) == "content-range:")
            x->contentRange = line.substr(14);
        return size * n;
    }

    static size_t OnWrite(char* data, size_t size, size_t n, void* user) {
        auto* x = static_cast<Exchange*>(user);
        const size_t total = size * n;
        x->lastActivity = Clock::now();
        // Returning fewer bytes than were offered makes libcurl end the transfer with a write
        // error. Run looks at stopped and aborted() first, so that error is not what the caller
        // sees.
        if (x->owner->aborted() || !x->SendHead()) return 0;
        // Blocks are split but never joined: with a chunkSize of 4, a block of 10 bytes arrives as
        // 4, 4 and 2.
        const size_t step = x->spec->chunkSize ? x->spec->chunkSize : total;
        for (size_t at = 0; at < total; at += step) {
            const size_t len = std::min(step, total - at);
            // Counted before the sink runs, so a piece it refuses is included.
            x->result.received += int64_t(len);
            if (*x->onData && !(*x->onData)(ByteView(reinterpret_cast<uint8_t*>(data) + at, len))) {
                x->stopped = true;
                return 0;
            }
            if (x->owner->aborted()) return 0;
        }
        return total;
    }

    static int OnProgress(void* user, curl_off_t downTotal, curl_off_t down, curl_off_t upTotal,
                          curl_off_t up) {
        auto* x = static_cast<Exchange*>(user);
        // libcurl also calls this while nothing moves, so only changed counters restart the stall
        // clock. Uploaded bytes are noticed nowhere else.
        if (up != x->lastUp || down != x->lastDown) {
            x->lastUp = up;
            x->lastDown = down;
            x->lastActivity = Clock::now();
        }
        if (*x->onProgress) (*x->onProgress)(up, upTotal, down, downTotal);
        return x->owner->aborted() ? 1 : 0;
    }
};

HttpTransfer::HttpTransfer() {
    GlobalInit();
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Abort() {
    // The flag is set before the lock is taken. A thread in Sleep therefore either sees it when
    // testing its condition or is already waiting when the notification comes, and cannot miss
    // both.
    aborted_.store(true);
    std::lock_guard<std::mutex> lock(mutex_);
    // A non-null pointer under the lock means that Run has not begun to destroy the handle.
    // curl_multi_wakeup is made to be called from another thread.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    wake_.notify_all();
}

bool HttpTransfer::Sleep(int64_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for returns the condition's value, so an abort gives false and a full sleep true.
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return aborted(); });
}

HttpResult HttpTransfer::Run(const HttpRequestSpec& spec, const HeadSink& onHead,
                             const DataSink& onData, const ProgressSink& onProgress) {
    HttpResult fail;
    if (!IsHttpUrl(spec.url)) {
        fail.transportCode = CURLE_UNSUPPORTED_PROTOCOL;
        fail.message = "only http and https urls are fetched: " + spec.url;
        return fail;
    }
    // Held until Run returns, so the slot is given back only after the connection has been closed.
    ConnectionSlot slot([this] { return aborted(); });
    if (!slot.held()) {
        fail.outcome = HttpResult::Aborted;
        fail.transportCode = CURLE_ABORTED_BY_CALLBACK;
        fail.message = "aborted";
        return fail;
    }

    CURL* easy = curl_easy_init();
    Exchange x{this, easy, &spec, &onHead, &onData, &onProgress, {}, {}};
    // A header without a value removes it. Otherwise libcurl may announce a larger upload with
    // "Expect: 100-continue" and wait for the server's consent before sending the body.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (auto& [name, value] : spec.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    const std::string ca = Engine::Network::caFile();
    const std::string range = std::to_string(spec.offset) + "-";

    curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time-outs, which does not work well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An empty string also overrides proxies set in the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    // At least 1, because 0 would select libcurl's own default time-out.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, spec.connectTimeoutMs)));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (spec.offset > 0) curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    if (spec.method == "POST" || spec.method == "PUT") {
        // The explicit size lets the body contain zero bytes. libcurl keeps only the pointer to
        // the data, so spec.body must stay unchanged until the transfer ends. A PUT is sent as a
        // POST with its method name replaced.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(spec.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data());
        if (spec.method == "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (spec.method == "DELETE") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &x);
    // Progress calls are off by default; without this, OnProgress would never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Exchange::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &x);

    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = multi;
    }
    CURLcode code = CURLE_OK;
    bool stalled = false;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        if (!running) {
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) code = m->data.result;
            break;
        }
        if (aborted()) break;
        if (Clock::now() - x.lastActivity > std::chrono::milliseconds(spec.stallTimeoutMs)) {
            stalled = true;
            break;
        }
        // Waits for at most 100 ms, so the stall clock is checked even when no socket stirs;
        // Abort's wakeup ends the wait sooner.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Cleared under the lock before the cleanup, or Abort could wake a handle that is already
        // freed.
        multi_ = nullptr;
    }
    // An answer without a body never reaches OnWrite, so its head is delivered here. The sink can
    // still stop the transfer at this point.
    if (code == CURLE_OK && !aborted() && !stalled) x.SendHead();
    // The easy handle leaves the multi handle before either is destroyed, and the header list goes
    // last because the easy handle refers to it.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);

    HttpResult r = std::move(x.result);
    // The order matters: a stop or an abort usually leaves a libcurl error in code as well, and
    // must not be reported as a failure. An abort that comes after the last byte still counts as
    // Aborted. Head and received bytes are kept in each case.
    if (x.stopped) {
        r.outcome = HttpResult::Stopped;
    } else if (aborted()) {
        r.outcome = HttpResult::Aborted;
        r.transportCode = CURLE_ABORTED_BY_CALLBACK;
        r.message = "aborted";
    } else if (stalled) {
        r.outcome = HttpResult::Failed;
        r.transportCode = CURLE_OPERATION_TIMEDOUT;
        r.message = "no data for " + std::to_string(spec.stallTimeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        r.outcome = HttpResult::Failed;
        r.transportCode = int(code);
        r.message = curl_easy_strerror(code);
    } else {
        r.outcome = HttpResult::Done;
    }
    return r;
}

}  // namespace qv
