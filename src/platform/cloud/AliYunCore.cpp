#include "platform/cloud/AliYunCore.h"

#include <openssl/rand.h>

#include <map>
#include <mutex>

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Error.h"

namespace AliYunCore {
namespace {

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out += u;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string Member(const char* name, const std::string& json, bool first = false) {
    return std::string(first ? "" : ",") + Quote(name) + ":" + json;
}

struct Domains {
    std::mutex mutex;
    std::map<std::string, std::string> hosts{
        {"cn-shanghai", "green.cn-shanghai.aliyuncs.com"},
        {"cn-beijing", "green.cn-beijing.aliyuncs.com"},
        {"cn-shenzhen", "green.cn-shenzhen.aliyuncs.com"},
        {"ap-southeast-1", "green.ap-southeast-1.aliyuncs.com"},
        {"us-west-1", "green.us-west-1.aliyuncs.com"},
    };
};

Domains& domains() {
    static Domains* d = new Domains;  // read by workers that may outlive static destruction
    return *d;
}

// Percent-encodes what a request line cannot carry; the rest of the query stays as it is.
std::string EncodeQuery(const std::string& q) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : q) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~!$'()*+,;=:@/?&").find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string JSON::stringify(const ClientInfo& v) {
    return "{" + Member("sdkVersion", Quote(v.sdkVersion), true) +
           Member("cfgVersion", Quote(v.cfgVersion)) + Member("userType", Quote(v.userType)) +
           Member("userId", Quote(v.userId)) + Member("userNick", Quote(v.userNick)) +
           Member("avatar", Quote(v.avatar)) + Member("imei", Quote(v.imei)) +
           Member("imsi", Quote(v.imsi)) + Member("umid", Quote(v.umid)) +
           Member("ip", Quote(v.ip)) + Member("os", Quote(v.os)) +
           Member("channel", Quote(v.channel)) + Member("hostAppName", Quote(v.hostAppName)) +
           Member("hostPackage", Quote(v.hostPackage)) +
           Member("hostVersion", Quote(v.hostVersion)) + "}";
}

std::string JSON::stringify(const Task& v) {
    return "{" + Member("clientInfo", stringify(v.clientInfo), true) +
           Member("dataId", Quote(v.dataId)) + Member("time", std::to_string(v.time)) +
           Member("url", Quote(v.url)) + Member("content", Quote(v.content)) + "}";
}

std::string JSON::stringify(const BizData& v) {
    std::string scenes, tasks;
    for (auto& s : v.scenes) scenes += (scenes.empty() ? "" : ",") + Quote(s);
    for (auto& t : v.tasks) tasks += (tasks.empty() ? "" : ",") + stringify(t);
    return "{" + Member("bizType", Quote(v.bizType), true) + Member("scenes", "[" + scenes + "]") +
           Member("tasks", "[" + tasks + "]") + "}";
}

std::vector<uint8_t> Cryptography::HMACSHA1(const std::string& src, const std::string& key) {
    auto d = qv::HmacSha1(qv::AsBytes(key), qv::AsBytes(src));
    return {d.begin(), d.end()};
}

std::vector<uint8_t> Cryptography::MD5(const std::string& src) {
    auto d = qv::Md5(qv::AsBytes(src));
    return {d.begin(), d.end()};
}

std::string Encode::Base64Encode(const std::vector<uint8_t>& bytes) {
    return qv::Base64Encode(bytes);
}

std::string Encode::Base64Encode(const std::string& text) {
    return qv::Base64Encode(qv::AsBytes(text));
}

std::string NewGuid() {
    uint8_t b[16];
    if (RAND_bytes(b, sizeof b) != 1) throw Engine::Error("no random bytes for an identifier");
    b[6] = uint8_t((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3f) | 0x80);
    const std::string hex = qv::ToHex(qv::ByteView(b, sizeof b));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

Request::Request(std::string path, BizData bizData)
    : protocol(qv::StorageScheme()),
      domain(AliYunClient::getDomain("cn-shenzhen")),
      path(std::move(path)),
      bizData(std::move(bizData)) {}

void Request::addQueryParameter(const std::string& key, const std::string& value) {
    queryMap.emplace_back(key, value);
}

std::string Request::getQueryString() const {
    if (queryMap.empty()) return "";
    std::string q = "?";
    for (auto& [k, v] : queryMap) q += k + "=" + v + "&";
    q.pop_back();
    return q;
}

std::string HttpClient::stringToSign(const Request& request, const std::string& contentMD5,
                                     const std::string& date, const std::string& nonce) {
    return "POST\napplication/json\n" + contentMD5 + "\napplication/json\n" + date + "\n" +
           "x-acs-signature-method:" + request.signatureMethod + "\n" +
           "x-acs-signature-nonce:" + nonce + "\n" +
           "x-acs-signature-version:" + request.signatureVersion + "\n" +
           "x-acs-version:" + request.version + "\n" + request.path + request.getQueryString();
}

void HttpClient::signatureHeader(qv::StorageExchange& webRequest, const Request& request,
                                 const std::string& contentMD5, std::time_t date,
                                 const std::string& nonce) {
    const std::string when = qv::HttpDate(date);
    webRequest.method = request.httpMethod;
    webRequest.headers = {
        {"Accept", "application/json"},
        {"Content-Type", "application/json"},
        {"Date", when},
        {"Content-MD5", contentMD5},
        {"x-acs-version", request.version},
        {"x-acs-signature-nonce", nonce},
        {"x-acs-signature-version", request.signatureVersion},
        {"x-acs-signature-method", request.signatureMethod},
    };
    const std::string signature = Encode::Base64Encode(Cryptography::HMACSHA1(
        stringToSign(request, contentMD5, when, nonce), request.accessKeySecret));
    webRequest.headers.emplace_back("Authorization",
                                    "acs " + request.accessKeyId + ":" + signature);
}

std::string HttpClient::getResponse(const Request& request) {
    const std::string body = JSON::stringify(request.bizData);
    const std::string contentMD5 = Encode::Base64Encode(Cryptography::MD5(body));
    qv::StorageExchange x;
    x.url = request.protocol + "://" + request.domain + request.path +
            EncodeQuery(request.getQueryString());
    x.plainUrl = request.protocol + "://" + request.domain + request.path;
    x.statusIsAnswer = true;
    signatureHeader(x, request, contentMD5, std::time(nullptr), NewGuid());
    x.body.assign(body.begin(), body.end());
    return qv::RunStorageExchange(x);
}

AliYunClient::AliYunClient(DefaultProfile profile) : profile(std::move(profile)) {}

std::string AliYunClient::doRequest(const std::string& url,
                                    const std::vector<std::string>& sceneList) {
    ClientInfo clientInfo;
    clientInfo.ip = "127.0.0.1";
    Task task;
    task.url = url;
    task.dataId = NewGuid();
    BizData data;
    data.bizType = "Image";
    data.scenes = sceneList;
    data.tasks.push_back(std::move(task));
    Request request("/green/image/scan", std::move(data));
    request.addQueryParameter("clientInfo", JSON::stringify(clientInfo));
    return getResponse(std::move(request));
}

std::string AliYunClient::getResponse(Request request) {
    request.domain = getDomain(profile.regionId);
    request.accessKeyId = profile.accessKeyId;
    request.accessKeySecret = profile.accessKeySecret;
    return HttpClient::getResponse(request);
}

std::string AliYunClient::getDomain(const std::string& regionId) {
    Domains& d = domains();
    std::lock_guard g(d.mutex);
    auto it = d.hosts.find(regionId);
    return it != d.hosts.end() ? it->second : d.hosts["cn-shanghai"];
}

void AliYunClient::SetDomain(const std::string& regionId, const std::string& host) {
    Domains& d = domains();
    std::lock_guard g(d.mutex);
    if (d.hosts.count(regionId)) d.hosts[regionId] = host;
}

}  // namespace AliYunCore
