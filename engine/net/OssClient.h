#pragma once
// A client of the first object store's REST protocol: objects live at
// scheme://bucket.endpoint/key, and each request carries "Authorization: OSS id:signature", the
// Base64 HMAC-SHA1 under the secret of
//     VERB \n Content-MD5 \n Content-Type \n Date \n /bucket/key
// (the key as stored, not encoded). A presigned GET carries OSSAccessKeyId, Expires (seconds
// since 1970) and Signature in its query, the date replaced by the expiry.
//
// The endpoint may begin with "http://" or "https://"; otherwise StorageScheme() applies.
// Every call blocks its thread and raises StorageServiceError or StorageClientError; the object
// may be used from several threads at once.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace qv {

class OssClient {
public:
    OssClient(std::string endpoint, std::string accessKeyId, std::string accessKeySecret);

    void PutObject(const std::string& bucket, const std::string& key, const std::string& filePath);
    // The object's content in pieces of at most chunkSize bytes.
    void GetObject(const std::string& bucket, const std::string& key, size_t chunkSize,
                   const std::function<void(ByteView)>& onData);
    void DeleteObject(const std::string& bucket, const std::string& key);
    // One listing page, keys in the service's order.
    std::vector<std::string> ListObjects(const std::string& bucket);
    std::string GeneratePresignedUrl(const std::string& bucket, const std::string& key,
                                     std::time_t expires);
    // The object's address without any signature, for messages.
    std::string PlainUrl(const std::string& bucket, const std::string& key) const;

    // Base64 of HMAC-SHA1(secret, VERB\nmd5\ntype\ndate\nresource).
    static std::string Signature(const std::string& secret, const std::string& verb,
                                 const std::string& contentMd5, const std::string& contentType,
                                 const std::string& date, const std::string& resource);
    // The content type a file is stored with, by its extension.
    static std::string ContentTypeOf(const std::string& path);

private:
    std::string Base(const std::string& bucket) const;
    std::string Authorization(const std::string& verb, const std::string& type,
                              const std::string& date, const std::string& resource) const;

    std::string scheme_, endpoint_, id_, secret_;
};

}  // namespace qv
