#pragma once
// The options of one file download. The download address is host followed directly by
// relativePath. The callback may hold several callers, who all get the same result.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "base/Ref.h"
#include "update/HttpTask.h"

namespace QVGame {

class DownloadTaskParameters : public Engine::RefCounted {
public:
    std::string key;
    std::string host;
    std::string relativePath;
    std::string md5;  // lower-case hex of the whole file; "" skips the check
    std::string saveFileFullPath;
    int32_t size = 0;
    int32_t timeout = 10;  // seconds

    // The same callback joins once.
    void AddCallback(const HttpCallback& callback);
    void RemoveCallback(const HttpCallback& callback);
    void ClearCallback();
    QV_PROPERTY bool hasCallback() const;
    // Every callback of other joins these, each once.
    void JoinCallbacks(const DownloadTaskParameters* other);
    // Over a snapshot, so that a callback may add, remove or clear callbacks.
    QV_HIDDEN void InvokeCallback(const std::map<std::string, Engine::Variant>& result);

private:
    std::vector<HttpCallback> m_callbacks;
};

}  // namespace QVGame
