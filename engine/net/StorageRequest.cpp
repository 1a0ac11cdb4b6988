/*
 * Runs one HTTP exchange for the storage clients and turns its outcome into a returned body or one
 * of two exceptions. RunStorageExchange copies the request into an HttpTransfer, routes the
 * answer's body by status, then checks transport, status and length in that order. While it runs,
 * a Registration keeps the transfer in a process-wide set, so AbortStorageTransfers can reach it
 * from another thread. One mutex guards that set, the abort flag and the scheme. The remaining
 * functions are stateless text helpers; XmlField also supplies the fields of a service error.
 */
#include "net/StorageRequest.h"

#include <mutex>
#include <set>

#include "base/Format.h"
#include "net/HttpTransfer.h"

namespace qv {
namespace {

// One instance serves the whole process; hold mutex for any access to the other three members.
// Nothing here sets aborted back to false.
struct Running {
    std::mutex mutex;
    std::set<HttpTransfer*> transfers;
    bool aborted = false;
    std::string scheme = "https";
};

Running& running() {
    static Running* r = new Running;  // workers may still end after static destruction began
    return *r;
}

// Registers the transfer for AbortStorageTransfers while it runs.
class Registration {
public:
    // The check and the insert share one lock, so an abort cannot slip between them: either the
    // flag is already seen here, or AbortStorageTransfers finds the transfer in the set.
    explicit Registration(HttpTransfer& t) : t_(t) {
        std::lock_guard lock(running().mutex);
        if (running().aborted) t_.Abort();
        running().transfers.insert(&t_);
    }
    // Waits while AbortStorageTransfers walks the set, so a transfer cannot be destroyed while
    // that walk still holds its pointer.
    ~Registration() {
        std::lock_guard lock(running().mutex);
        running().transfers.erase(&t_);
    }

private:
    HttpTransfer& t_;
};

// Decodes in a single pass and never rereads its output, so "&amp;lt;" becomes "&lt;" and not "<".
// An entity outside the table, such as "&#10;", is copied through unchanged.
std::string DecodeEntities(const std::string& s) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        bool done = false;
        if (s[i] == '&')
            for (auto& [name, c] : kEntities)
                if (s.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += c;
                    // One less than the entity's length, because the loop adds the last step:
                    // "&lt;" at 3 moves i to 6, and ++i then lands on 7.
                    i += std::char_traits<char>::length(name) - 1;
                    done = true;
                    break;
                }
        if (!done) out += s[i];
    }
    return out;
}

}  // namespace

// The base is initialised before the members, so the message is formatted while the parameters
// still hold their text; the moves come afterwards.
StorageServiceError::StorageServiceError(int status, std::string code, std::string message,
                                         std::string requestId, std::string hostId,
                                         std::string resource)
    : Engine::Error(FormatN("HTTP {0} {1}: {2}", status, code, message)),
      status(status),
      code(std::move(code)),
      message(std::move(message)),
      requestId(std::move(requestId)),
      hostId(std::move(hostId)),
      resource(std::move(resource)) {}

std::string RunStorageExchange(const StorageExchange& x,
                               const std::function<void(ByteView)>& onData) {
    HttpRequestSpec spec;
    spec.url = x.url;
    spec.method = x.method;
    spec.headers = x.headers;
    spec.body = x.body;
    spec.connectTimeoutMs = x.connectTimeoutMs;
    spec.stallTimeoutMs = x.stallTimeoutMs;
    spec.chunkSize = x.chunkSize;

    std::string whole, errorBody;
    int status = 0;
    HttpTransfer transfer;
    // Declared after transfer so that it is destroyed first, on a throw too; the set must not keep
    // a pointer to a dead transfer.
    Registration registration(transfer);
    HttpResult r = transfer.Run(
        spec,
        [&](const HttpHead& head) {
            // Recorded before the body arrives, since the data callback picks the destination of
            // each piece by it.
            status = head.status;
            return true;
        },
        [&](ByteView data) {
            // An error body is kept apart, so onData is not handed an error page as if it were
            // content. With statusIsAnswer set, the body of any status takes the normal route.
            if ((status < 200 || status >= 300) && !x.statusIsAnswer)
                errorBody.append(reinterpret_cast<const char*>(data.data()), data.size());
            else if (onData)
                onData(data);
            else
                whole.append(reinterpret_cast<const char*>(data.data()), data.size());
            return true;
        });
    const std::string what = x.method + " " + x.plainUrl;
    if (r.outcome != HttpResult::Done) {
        std::string reason = r.message;  // may quote the address, which may be signed
        for (size_t at; !x.url.empty() && (at = reason.find(x.url)) != std::string::npos;)
            reason.replace(at, x.url.size(), x.plainUrl);
        throw StorageClientError(what + " failed: " + reason);
    }
    // A body that is not the expected XML leaves the fields empty, and the status alone tells the
    // story: a bare 502 reads "HTTP 502 : ".
    if ((status < 200 || status >= 300) && !x.statusIsAnswer)
        throw StorageServiceError(status, XmlField(errorBody, "Code"),
                                  XmlField(errorBody, "Message"), XmlField(errorBody, "RequestId"),
                                  XmlField(errorBody, "HostId").empty()
                                      ? XmlField(errorBody, "TraceId")
                                      : XmlField(errorBody, "HostId"),
                                  XmlField(errorBody, "Resource"));
    // A negative length means that none was announced, so there is nothing to compare. With onData
    // the pieces have been delivered by now; a caller must discard what it stored when this
    // throws.
    if (r.head.length >= 0 && r.received != r.head.length)
        throw StorageClientError(
            FormatN("{0}: {1} of {2} bytes arrived", what, r.received, r.head.length));
    return whole;
}

void AbortStorageTransfers() {
    std::lock_guard lock(running().mutex);
    running().aborted = true;
    for (HttpTransfer* t : running().transfers) t->Abort();
}

std::string StorageScheme() {
    std::lock_guard lock(running().mutex);
    return running().scheme;
}

void SetStorageScheme(std::string scheme) {
    std::lock_guard lock(running().mutex);
    running().scheme = std::move(scheme);
}

// Uses its own name tables because strftime would follow the locale. tm_wday counts from Sunday
// and tm_mon from 0, matching the tables; time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT", 29
// characters.
std::string HttpDate(std::time_t t) {
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday],
                  tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return out;
}

std::string UrlEncode(const std::string& text, bool keepSlash) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make c >> 4 a negative index into kHex. "a
    // b/c" becomes "a%20b%2Fc", or "a%20b/c" with keepSlash.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/')) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A plain text search, not a parser: an opening tag with attributes does not match, and an element
// nested in one of the same name ends at the first closing tag. An unclosed element ends the
// search, keeping the earlier results.
std::vector<std::string> XmlFields(const std::string& xml, const std::string& name) {
    std::vector<std::string> out;
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
        at += open.size();
        const size_t end = xml.find(close, at);
        if (end == std::string::npos) break;
        out.push_back(DecodeEntities(xml.substr(at, end - at)));
        at = end + close.size();
    }
    return out;
}

std::string XmlField(const std::string& xml, const std::string& name) {
    auto all = XmlFields(xml, name);
    return all.empty() ? "" : all.front();
}

}  // namespace qv
