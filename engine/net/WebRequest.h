#pragma once
// An HTTP request that runs on its own thread and is polled once per frame. Send starts it;
// isDone turns true once an answer, a failure or an abort ended it, and the other properties are
// final from then on. An HTTP error status is an error too ("HTTP <code>"); a transport failure
// gives libcurl's text and a responseCode of 0. Dropping the last handle aborts the transfer and
// joins its thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace Engine {

class WebRequest : public RefCounted {
public:
    // method is GET, POST or PUT (any other fails the request when it is sent).
    WebRequest(const std::string& url, const std::string& method);
    ~WebRequest() override;

    static Ref<WebRequest> Get(const std::string& url);
    // An url-encoded form.
    static Ref<WebRequest> Post(const std::string& url,
                                const std::map<std::string, std::string>& form);
    static Ref<WebRequest> PostBytes(const std::string& url, const std::vector<uint8_t>& body,
                                     const std::string& contentType);
    static Ref<WebRequest> Put(const std::string& url, const std::vector<uint8_t>& body);
    // A GET of a file on this machine ("file://" and a path, or the path), read on the request's
    // own thread. Only the loaders make these: every other request is http or https.
    QV_HIDDEN static Ref<WebRequest> GetLocalFile(const std::string& fileUrl);

    QV_PROPERTY std::string url() const;
    QV_PROPERTY std::string method() const;
    // Seconds for connecting and for any stall; 0 or less: 30.
    QV_PROPERTY int timeout() const;
    QV_PROPERTY void timeout(int seconds);
    // Before Send only.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(const std::vector<uint8_t>& body);

    // Once; later calls do nothing.
    void Send();
    // Any time; a request not yet sent ends at once.
    void Abort();

    QV_PROPERTY bool isDone() const;
    QV_PROPERTY bool isHttpError() const;
    QV_PROPERTY bool isNetworkError() const;
    QV_PROPERTY std::string error() const;
    QV_PROPERTY int64_t responseCode() const;
    QV_PROPERTY float downloadProgress() const;
    QV_PROPERTY float uploadProgress() const;
    QV_PROPERTY int64_t downloadedBytes() const;
    // The body received (complete once isDone).
    std::vector<uint8_t> data() const;
    std::string text() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace Engine
