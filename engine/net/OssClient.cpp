/*
 * Sends object requests whose signature travels in an Authorization header, and builds presigned
 * addresses that carry it in the query. The constructor splits the endpoint into scheme and host.
 * Each request method then forms the address, takes one date, signs verb, type, date and resource
 * through Authorization, and hands the exchange to RunStorageExchange. The members are not changed
 * after construction.
 */
#include "net/OssClient.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/File.h"
#include "base/Path.h"
#include "net/StorageRequest.h"

namespace qv {

OssClient::OssClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret)
    : id_(std::move(accessKeyId)), secret_(std::move(accessKeySecret)) {
    scheme_ = StorageScheme();
    // A scheme written in the endpoint wins over the default one, whatever its case.
    for (const char* s : {"http://", "https://"})
        if (ToLowerAscii(endpoint).rfind(s, 0) == 0) {
            scheme_ = std::string(s, std::char_traits<char>::length(s) - 3);
            endpoint = endpoint.substr(std::char_traits<char>::length(s));
        }
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    if (endpoint.empty()) throw StorageClientError("the storage endpoint is not set");
    endpoint_ = std::move(endpoint);
}

std::string OssClient::Signature(const std::string& secret, const std::string& verb,
                                 const std::string& contentMd5, const std::string& contentType,
                                 const std::string& date, const std::string& resource) {
    // Empty fields keep their line: a GET of key k in bucket b without MD5 or type signs
    // "GET\n\n\n", the date, "\n/b/k".
    const std::string text =
        verb + "\n" + contentMd5 + "\n" + contentType + "\n" + date + "\n" + resource;
    // Base64 of the raw digest bytes, not of their hex text.
    return Base64Encode(HmacSha1(AsBytes(secret), AsBytes(text)));
}

std::string OssClient::ContentTypeOf(const std::string& path) {
    // Takes what follows the last dot of the whole path, in lower case: "photo.JPG" gives
    // image/jpeg. With no dot, or with a dot only in a folder name, the general type is returned.
    const auto dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : ToLowerAscii(path.substr(dot + 1));
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "png") return "image/png";
    if (ext == "gif") return "image/gif";
    if (ext == "wav") return "audio/wav";
    return "application/octet-stream";
}

std::string OssClient::Base(const std::string& bucket) const {
    if (bucket.empty()) throw StorageClientError("the storage bucket is not set");
    return scheme_ + "://" + bucket + "." + endpoint_ + "/";
}

std::string OssClient::PlainUrl(const std::string& bucket, const std::string& key) const {
    return Base(bucket) + UrlEncode(key, true);
}

std::string OssClient::Authorization(const std::string& verb, const std::string& type,
                                     const std::string& date, const std::string& resource) const {
    // The MD5 field is signed as empty, in keeping with the requests here, which send no
    // Content-MD5 header.
    return "OSS " + id_ + ":" + Signature(secret_, verb, "", type, date, resource);
}

void OssClient::PutObject(const std::string& bucket, const std::string& key,
                          const std::string& filePath) {
    StorageExchange x;
    x.method = "PUT";
    // The signature goes into a header, so the address holds nothing to hide and serves as the
    // plain one too.
    x.url = x.plainUrl = PlainUrl(bucket, key);
    try {
        x.body = ReadFile(filePath);
    } catch (const Engine::IoError& e) {
        throw StorageClientError(e.what());
    }
    // Date and type are each computed once and used for both the headers and the signature. A
    // second look at the clock could give another second, and the signature would no longer match.
    const std::string date = HttpDate(std::time(nullptr)), type = ContentTypeOf(filePath);
    x.headers = {{"Date", date},
                 {"Content-Type", type},
                 {"Authorization", Authorization("PUT", type, date, "/" + bucket + "/" + key)}};
    RunStorageExchange(x);
}

void OssClient::GetObject(const std::string& bucket, const std::string& key, size_t chunkSize,
                          const std::function<void(ByteView)>& onData) {
    StorageExchange x;
    x.url = x.plainUrl = PlainUrl(bucket, key);
    x.chunkSize = chunkSize;
    const std::string date = HttpDate(std::time(nullptr));
    // The resource is signed with the key as given, while the address carries it encoded. No
    // content type is sent, so that field is signed as empty.
    x.headers = {{"Date", date},
                 {"Authorization", Authorization("GET", "", date, "/" + bucket + "/" + key)}};
    RunStorageExchange(x, onData);
}

void OssClient::DeleteObject(const std::string& bucket, const std::string& key) {
    StorageExchange x;
    // Must be the same verb as the one given to Authorization below.
    x.method = "DELETE";
    x.url = x.plainUrl = PlainUrl(bucket, key);
    const std::string date = HttpDate(std::time(nullptr));
    x.headers = {{"Date", date},
                 {"Authorization", Authorization("DELETE", "", date, "/" + bucket + "/" + key)}};
    RunStorageExchange(x);
}

std::vector<std::string> OssClient::ListObjects(const std::string& bucket) {
    StorageExchange x;
    x.url = x.plainUrl = Base(bucket);
    const std::string date = HttpDate(std::time(nullptr));
    // A listing addresses the bucket itself, so the signed resource ends with the slash and has no
    // key.
    x.headers = {{"Date", date},
                 {"Authorization", Authorization("GET", "", date, "/" + bucket + "/")}};
    const std::string xml = RunStorageExchange(x);
    std::vector<std::string> keys;
    // Each Contents element describes one object. Its Key is read from within that element, which
    // keeps the keys in the order of the answer.
    for (const std::string& entry : XmlFields(xml, "Contents"))
        keys.push_back(XmlField(entry, "Key"));
    return keys;
}

std::string OssClient::GeneratePresignedUrl(const std::string& bucket, const std::string& key,
                                            std::time_t expires) {
    // An absolute time in seconds, not a duration. It takes the place of the date in the signed
    // text and is repeated as Expires, so the two must be identical.
    const std::string when = std::to_string(int64_t(expires));
    const std::string signature = Signature(secret_, "GET", "", "", when, "/" + bucket + "/" + key);
    // Base64 can contain "+", "/" and "=", which have to be encoded in a query; the digits of the
    // time need no encoding.
    return PlainUrl(bucket, key) + "?OSSAccessKeyId=" + UrlEncode(id_) + "&Expires=" + when +
           "&Signature=" + UrlEncode(signature);
}

}  // namespace qv
