#pragma once
// The image-moderation client: one signed request that asks the service to scan an image at an
// address it can fetch, and the service's answer as text, unparsed. An answer with an HTTP error
// status is returned like any other; a failure without an answer raises (qv::StorageClientError).
// Each scan builds its own objects, so scans may run on several threads at once.
//
// The request is a POST of compact JSON to /green/image/scan with the query "clientInfo=<JSON>",
// signed as version 1.0 with HMAC-SHA1: Authorization is "acs <id>:<Base64 signature>" of
//     POST \n application/json \n Content-MD5 \n application/json \n Date \n
//     x-acs-signature-method:.. \n x-acs-signature-nonce:.. \n x-acs-signature-version:.. \n
//     x-acs-version:.. \n path ?clientInfo=<JSON unencoded>
// The host of each region is a setting (SetDomain); unknown regions use cn-shanghai's.
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "base/Annotate.h"
#include "net/StorageRequest.h"

namespace AliYunCore {

struct DefaultProfile {
    std::string regionId, accessKeyId, accessKeySecret;
};

struct ClientInfo {
    std::string sdkVersion, cfgVersion, userType, userId, userNick, avatar, imei, imsi, umid, ip,
        os, channel, hostAppName, hostPackage, hostVersion;
};

struct Task {
    ClientInfo clientInfo;
    std::string dataId;
    int64_t time = 0;
    std::string url, content;
};

struct BizData {
    std::string bizType;
    std::vector<std::string> scenes;
    std::vector<Task> tasks;
};

struct JSON {
    static std::string stringify(const ClientInfo& v);
    static std::string stringify(const Task& v);
    static std::string stringify(const BizData& v);
};

struct Cryptography {
    static std::vector<uint8_t> HMACSHA1(const std::string& src, const std::string& key);
    static std::vector<uint8_t> MD5(const std::string& src);
};

struct Encode {
    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    static std::string Base64Encode(const std::string& text);
};

// A new random identifier: 32 lower-case hex digits grouped 8-4-4-4-12.
std::string NewGuid();

struct Request {
    explicit Request(std::string path, BizData bizData);
    void addQueryParameter(const std::string& key, const std::string& value);
    // "?k=v&k2=v2", values as they are; "" without pairs.
    std::string getQueryString() const;

    std::string httpMethod = "POST";
    std::string protocol;
    std::string domain;
    std::string path;
    std::string version = "2017-01-12";
    std::string accessKeyId, accessKeySecret;
    std::string signatureMethod = "HMAC-SHA1";
    std::string signatureVersion = "1.0";
    BizData bizData;
    std::vector<std::pair<std::string, std::string>> queryMap;
};

struct HttpClient {
    static std::string getResponse(const Request& request);
    // Sets method, headers and Authorization on webRequest, signed with the date and nonce.
    static void signatureHeader(qv::StorageExchange& webRequest, const Request& request,
                                const std::string& contentMD5, std::time_t date,
                                const std::string& nonce);
    static std::string stringToSign(const Request& request, const std::string& contentMD5,
                                    const std::string& date, const std::string& nonce);
};

class AliYunClient {
public:
    explicit AliYunClient(DefaultProfile profile);
    std::string doRequest(const std::string& url, const std::vector<std::string>& sceneList);
    std::string getResponse(Request request);

    static std::string getDomain(const std::string& regionId);
    // Settings: the host of one of the five regions.
    static void SetDomain(const std::string& regionId, const std::string& host);

    DefaultProfile profile;
};

}  // namespace AliYunCore
