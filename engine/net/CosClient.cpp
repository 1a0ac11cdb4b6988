/*
 * Signs requests for an object store and sends them. GenerateSignedUrl puts the signature into the
 * query of an address; the put, get and delete calls take such an address ready made, while
 * RecognizeSensitiveContent signs its own. Each of them ends in Run, which performs the exchange
 * and logs its outcome if asked to. Configuration and scheme are set in the constructor and only
 * read afterwards.
 */
#include "net/CosClient.h"

#include "base/Digest.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Path.h"
#include "net/StorageRequest.h"

namespace qv {
namespace {

// The order is the map's own, so names must already be in lower case to come out sorted as the
// signature needs: {b:2, a:1} gives "a=1&b=2".
std::string Pairs(const std::map<std::string, std::string>& m) {
    std::string out;
    for (auto& [name, value] : m) {
        if (!out.empty()) out += '&';
        out += UrlEncode(ToLowerAscii(name)) + "=" + UrlEncode(value);
    }
    return out;
}

// Walks the map as Pairs does, so the list sent in the address names the signed entries in their
// signed order, such as "a;b".
std::string Names(const std::map<std::string, std::string>& m) {
    std::string out;
    for (auto& [name, value] : m) {
        if (!out.empty()) out += ';';
        out += UrlEncode(ToLowerAscii(name));
    }
    return out;
}

}  // namespace

CosClient::CosClient(Config config) : config_(std::move(config)), scheme_(StorageScheme()) {}

std::string CosClient::Host(const std::string& bucket) const {
    // Checked here because both the plain address and the signed host header are built from this
    // name. The domain has to bring its own leading dot, as none is added after the region.
    if (bucket.empty() || config_.region.empty())
        throw StorageClientError("the storage bucket or region is not set");
    return bucket + ".cos." + config_.region + config_.domain;
}

std::string CosClient::PlainUrl(const std::string& bucket, const std::string& key) const {
    return scheme_ + "://" + Host(bucket) + "/" + UrlEncode(key, true);
}

std::string CosClient::Signature(const std::string& secretKey, const std::string& keyTime,
                                 const std::string& method, const std::string& path,
                                 const std::map<std::string, std::string>& params,
                                 const std::map<std::string, std::string>& headers) {
    // The derived key is used as hex text: the second HMAC is keyed with the characters of that
    // text, not with the raw digest.
    const std::string signKey = ToHex(HmacSha1(AsBytes(secretKey), AsBytes(keyTime)));
    // An empty map still leaves its line, so a GET of /k with neither parameters nor headers signs
    // "get\n/k\n\n\n".
    const std::string http =
        ToLowerAscii(method) + "\n" + path + "\n" + Pairs(params) + "\n" + Pairs(headers) + "\n";
    const std::string toSign = "sha1\n" + keyTime + "\n" + Sha1Hex(AsBytes(http)) + "\n";
    return ToHex(HmacSha1(AsBytes(signKey), AsBytes(toSign)));
}

std::string CosClient::GenerateSignedUrl(const CosSignRequest& r, std::time_t now) const {
    // Start and end in seconds, joined by a semicolon: now 1000 with a validity of 600 gives
    // "1000;1600".
    const std::string keyTime =
        std::to_string(int64_t(now)) + ";" + std::to_string(int64_t(now) + r.validitySeconds);
    std::map<std::string, std::string> headers;
    if (r.signHost) headers["host"] = Host(r.bucket);
    std::map<std::string, std::string> params;
    // Signed under lower-case names, while the address below carries the caller's spelling.
    for (auto& [name, value] : r.params) params[ToLowerAscii(name)] = value;
    // The key goes into the signature unencoded, although PlainUrl encodes it for the address.
    const std::string signature =
        Signature(config_.secretKey, keyTime, r.method, "/" + r.key, params, headers);
    std::string url = PlainUrl(r.bucket, r.key) + "?";
    // Each pair ends with "&", so the signature fields can follow directly whether there are
    // parameters or not.
    for (auto& [name, value] : r.params) url += UrlEncode(name) + "=" + UrlEncode(value) + "&";
    return url + "q-sign-algorithm=sha1&q-ak=" + UrlEncode(config_.secretId) +
           "&q-sign-time=" + UrlEncode(keyTime) + "&q-key-time=" + UrlEncode(keyTime) +
           "&q-header-list=" + Names(headers) + "&q-url-param-list=" + Names(params) +
           "&q-signature=" + signature;
}

std::string CosClient::Run(const std::string& method, const std::string& signedUrl,
                           const std::string& bucket, const std::string& key, Bytes body) {
    StorageExchange x;
    x.method = method;
    x.url = signedUrl;
    // The log lines use this address, since the query of the signed one would let its reader
    // repeat the request until it expires.
    x.plainUrl = PlainUrl(bucket, key);
    x.body = std::move(body);
    x.connectTimeoutMs = config_.connectTimeoutMs;
    x.stallTimeoutMs = config_.readWriteTimeoutMs;
    if (method == "PUT") x.headers = {{"Content-Type", "application/octet-stream"}};
    try {
        std::string answer = RunStorageExchange(x);
        if (config_.debugLog) LogInfo("[cos] " + method + " " + x.plainUrl + " done");
        return answer;
    } catch (const std::exception&) {
        if (config_.debugLog) LogInfo("[cos] " + method + " " + x.plainUrl + " failed");
        // Logging leaves the exception as it was, so callers still see its original type.
        throw;
    }
}

void CosClient::PutObject(const std::string& signedUrl, const std::string& bucket,
                          const std::string& key, const std::string& filePath) {
    Bytes body;
    // The whole file is loaded before anything is sent. A read error is turned into the client's
    // own error type, so callers need not handle IoError.
    try {
        body = ReadFile(filePath);
    } catch (const Engine::IoError& e) {
        throw StorageClientError(e.what());
    }
    Run("PUT", signedUrl, bucket, key, std::move(body));
}

Bytes CosClient::GetObjectBytes(const std::string& signedUrl, const std::string& bucket,
                                const std::string& key) {
    const std::string all = Run("GET", signedUrl, bucket, key, {});
    return Bytes(all.begin(), all.end());
}

void CosClient::DeleteObject(const std::string& signedUrl, const std::string& bucket,
                             const std::string& key) {
    Run("DELETE", signedUrl, bucket, key, {});
}

std::string CosClient::RecognizeSensitiveContent(const std::string& bucket, const std::string& key,
                                                 const std::string& detectType) {
    // Method, validity and host signing keep their defaults: a GET that is valid for 600 seconds
    // from now.
    CosSignRequest r;
    r.bucket = bucket;
    r.key = key;
    r.params = {{"ci-process", "sensitive-content-recognition"}, {"detect-type", detectType}};
    return Run("GET", GenerateSignedUrl(r, std::time(nullptr)), bucket, key, {});
}

}  // namespace qv
