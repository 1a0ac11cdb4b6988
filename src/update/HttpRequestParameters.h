#pragma once
// The options of one web request of HttpClient.
#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "update/HttpTask.h"

namespace QVGame {

class HttpRequestParameters : public Engine::RefCounted {
public:
    std::string url;
    std::string md5;  // expected MD5 of a download's body; "" skips the check
    std::string saveFileFullPath;
    int32_t timeout = 0;  // seconds; 0 or less: the engine's default
    bool needUnZip = false;
    HttpCallback callback;
    bool isDownload = false;

    void Clear();
};

}  // namespace QVGame
