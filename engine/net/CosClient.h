#pragma once
// A client of the second object store's REST protocol: objects live at
// scheme://bucket.cos.region<domain>/key, and a signed address carries the key-time signature in
// its query (q-sign-algorithm=sha1, q-ak, q-sign-time, q-key-time, q-header-list,
// q-url-param-list, q-signature):
//     SignKey      = hex HMAC-SHA1(secret key, key time)
//     HttpString   = method (lower case) \n path \n parameters \n headers \n
//     StringToSign = "sha1" \n key time \n hex SHA-1(HttpString) \n
//     q-signature  = hex HMAC-SHA1(SignKey, StringToSign)
// where parameters and headers are "name=value" pairs joined by "&", names lower case and sorted,
// values percent-encoded, and the path is the key as stored after a "/".
//
// Every call blocks its thread and raises StorageServiceError or StorageClientError; the object
// may be used from several threads at once.
#include <cstdint>
#include <ctime>
#include <map>
#include <string>

#include "base/Bytes.h"

namespace qv {

struct CosSignRequest {
    std::string method = "GET";
    std::string bucket, key;
    std::map<std::string, std::string> params;  // query parameters that are signed and sent
    bool signHost = true;
    int64_t validitySeconds = 600;
};

class CosClient {
public:
    struct Config {
        std::string region, domain;  // domain: what follows the region in the host name
        std::string secretId, secretKey;
        int connectTimeoutMs = 60000, readWriteTimeoutMs = 40000;
        bool debugLog = false;  // one line per request: method, plain address, outcome
    };
    explicit CosClient(Config config);

    std::string Host(const std::string& bucket) const;
    std::string PlainUrl(const std::string& bucket, const std::string& key) const;
    std::string GenerateSignedUrl(const CosSignRequest& request, std::time_t now) const;

    void PutObject(const std::string& signedUrl, const std::string& bucket, const std::string& key,
                   const std::string& filePath);
    Bytes GetObjectBytes(const std::string& signedUrl, const std::string& bucket,
                         const std::string& key);
    void DeleteObject(const std::string& signedUrl, const std::string& bucket,
                      const std::string& key);
    // The service's recognition answer for a stored image, as text.
    std::string RecognizeSensitiveContent(const std::string& bucket, const std::string& key,
                                          const std::string& detectType);

    // hex q-signature of one request; params and headers with lower-case names.
    static std::string Signature(const std::string& secretKey, const std::string& keyTime,
                                 const std::string& method, const std::string& path,
                                 const std::map<std::string, std::string>& params,
                                 const std::map<std::string, std::string>& headers);

private:
    std::string Run(const std::string& method, const std::string& signedUrl,
                    const std::string& bucket, const std::string& key, Bytes body);
    Config config_;
    std::string scheme_;
};

}  // namespace qv
