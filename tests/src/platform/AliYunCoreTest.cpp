// The moderation request as it is built and signed, before anything is sent.
#include <gtest/gtest.h>

#include "base/Base64.h"
#include "base/Digest.h"
#include "platform/cloud/AliYunCore.h"

namespace {

using namespace AliYunCore;

TEST(AliYunCoreTest, ScanBodyQueryAndStringToSign) {
    BizData data;
    data.bizType = "Image";
    data.scenes = {"porn", ""};
    Task task;
    task.url = "https://x/y?a=\"b\"";
    task.dataId = "d";
    data.tasks.push_back(task);
    const std::string empty =
        R"({"sdkVersion":"","cfgVersion":"","userType":"","userId":"","userNick":"","avatar":"",)"
        R"("imei":"","imsi":"","umid":"","ip":"","os":"","channel":"","hostAppName":"",)"
        R"("hostPackage":"","hostVersion":""})";
    EXPECT_EQ(JSON::stringify(data),
              R"({"bizType":"Image","scenes":["porn",""],"tasks":[{"clientInfo":)" + empty +
                  R"(,"dataId":"d","time":0,"url":"https://x/y?a=\"b\"","content":""}]})");
    EXPECT_EQ(JSON::stringify(BizData{}), R"({"bizType":"","scenes":[],"tasks":[]})");

    Request request("/green/image/scan", data);
    request.accessKeyId = "testid";
    request.accessKeySecret = "testsecret";
    request.addQueryParameter("clientInfo", R"({"ip":"127.0.0.1"})");
    EXPECT_EQ(request.getQueryString(), R"(?clientInfo={"ip":"127.0.0.1"})");

    qv::StorageExchange x;
    HttpClient::signatureHeader(x, request, "MD5==", 1798272000, "nonce-1");
    std::map<std::string, std::string> h(x.headers.begin(), x.headers.end());
    EXPECT_EQ(x.method, "POST");
    EXPECT_EQ(h["Date"], "Sat, 26 Dec 2026 08:00:00 GMT");
    const std::string toSign =
        "POST\napplication/json\nMD5==\napplication/json\nSat, 26 Dec 2026 08:00:00 GMT\n"
        "x-acs-signature-method:HMAC-SHA1\nx-acs-signature-nonce:nonce-1\n"
        "x-acs-signature-version:1.0\nx-acs-version:2017-01-12\n"
        R"(/green/image/scan?clientInfo={"ip":"127.0.0.1"})";
    EXPECT_EQ(HttpClient::stringToSign(request, "MD5==", h["Date"], "nonce-1"), toSign);
    EXPECT_EQ(h["Authorization"],
              "acs testid:" +
                  qv::Base64Encode(qv::HmacSha1(qv::AsBytes("testsecret"), qv::AsBytes(toSign))));
    EXPECT_EQ(h["x-acs-signature-nonce"], "nonce-1");
    EXPECT_EQ(h["Content-MD5"], "MD5==");
}

TEST(AliYunCoreTest, RegionsAndIdentifiers) {
    EXPECT_EQ(AliYunClient::getDomain(""), AliYunClient::getDomain("cn-shanghai"));
    EXPECT_EQ(AliYunClient::getDomain("mars-1"), AliYunClient::getDomain("cn-shanghai"));
    EXPECT_NE(AliYunClient::getDomain("us-west-1"), AliYunClient::getDomain("cn-shanghai"));
    const std::string id = NewGuid(), other = NewGuid();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i : {8, 13, 18, 23}) EXPECT_EQ(id[i], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(id, other);
    EXPECT_EQ(Encode::Base64Encode(Cryptography::MD5("")), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

}  // namespace
