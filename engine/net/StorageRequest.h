#pragma once
// What the object-storage and moderation clients share: one signed exchange over HttpTransfer,
// the two kinds of failure, and the text forms their signatures are built from.
//
// A service error is an answer of the service itself (a status of 300 or more), with the fields
// of its XML error body; a client error is everything else (no connection, a refused
// certificate, a local file that cannot be read, a cut answer). Neither message carries a
// signature, a secret or a signed address: only the method, the plain address and the fields.
//
// Every exchange runs on the calling (worker) thread. AbortStorageTransfers ends the running
// ones and fails every later one, for the process's exit.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Bytes.h"
#include "base/Error.h"

namespace qv {

class StorageClientError : public Engine::Error {
public:
    using Engine::Error::Error;
};

class StorageServiceError : public Engine::Error {
public:
    StorageServiceError(int status, std::string code, std::string message, std::string requestId,
                        std::string hostId, std::string resource);
    int status;
    std::string code, message, requestId;
    std::string hostId;  // the host id, or the trace id of services that send one
    std::string resource;
};

struct StorageExchange {
    std::string method = "GET";  // GET, PUT, DELETE, POST
    std::string url;             // may be signed: it never reaches a message
    std::string plainUrl;        // what messages name
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;
    int connectTimeoutMs = 60000;
    int stallTimeoutMs = 40000;
    size_t chunkSize = 0;
    bool statusIsAnswer = false;  // return the body of any answer, whatever its status
};

// Runs the exchange. A 2xx answer's body goes to onData (or is returned when onData is empty);
// any other answer raises StorageServiceError, a transport failure StorageClientError, and so
// does a body shorter than the length the answer announced.
std::string RunStorageExchange(const StorageExchange& x,
                               const std::function<void(ByteView)>& onData = {});

void AbortStorageTransfers();

// The scheme of every storage and moderation address ("https" unless a setting says otherwise).
std::string StorageScheme();
void SetStorageScheme(std::string scheme);

// "Sat, 26 Dec 2026 08:00:00 GMT", whatever the locale.
std::string HttpDate(std::time_t t);
// Percent-encodes every byte but A-Z a-z 0-9 - _ . ~ (and "/" when keepSlash), upper-case hex.
std::string UrlEncode(const std::string& text, bool keepSlash = false);
// The text of the first <name>...</name> in xml, entities decoded; "" without one.
std::string XmlField(const std::string& xml, const std::string& name);
// The texts of every <name>...</name> in order.
std::vector<std::string> XmlFields(const std::string& xml, const std::string& name);

}  // namespace qv
