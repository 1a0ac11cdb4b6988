// The signatures of the two object stores and the moderation request, against answers worked
// out by hand from each service's published rules.
#include <gtest/gtest.h>

#include "net/CosClient.h"
#include "net/OssClient.h"
#include "net/StorageRequest.h"

namespace {

// The space and the accented letter make the raw key differ from its encoded form, so a mix-up
// between the two changes the results.
const std::string kKey = "u/1 é.jpg";

// The signature is computed over the raw key, while the URL carries it percent-encoded.
TEST(StorageSignatureTest, HeaderSignedPutAndPresignedGetOfTheFirstStore) {
    EXPECT_EQ(qv::OssClient::Signature("testsecret", "PUT", "", "image/jpeg",
                                       "Sat, 26 Dec 2026 08:00:00 GMT", "/photos/" + kKey),
              "OIc+QPPDczi4ok/krfs/0pJdelU=");
    // The same moment as the date signed above, in seconds since 1970.
    EXPECT_EQ(qv::HttpDate(1798272000), "Sat, 26 Dec 2026 08:00:00 GMT");

    qv::OssClient client("https://oss.example.test", "testid", "testsecret");
    // The last argument is the moment of expiry, not a duration, and goes unchanged into Expires.
    const std::string url = client.GeneratePresignedUrl("photos", kKey, 1798272060);
    // The bucket becomes the first label of the host. The Base64 signature holds + and =, which
    // must be escaped in a query.
    EXPECT_EQ(url,
              "https://photos.oss.example.test/u/1%20%C3%A9.jpg?OSSAccessKeyId=testid"
              "&Expires=1798272060&Signature=" +
                  qv::UrlEncode("fH8uq4983xXPW+w3pqTpOLOKGoU="));
    // The extension is matched without regard to case.
    EXPECT_EQ(qv::OssClient::ContentTypeOf("a/B.JPG"), "image/jpeg");
    // The scheme is a setting, unless the endpoint names its own.
    qv::SetStorageScheme("http");
    EXPECT_EQ(qv::OssClient("oss.example.test", "id", "s").PlainUrl("b", "k"),
              "http://b.oss.example.test/k");
    // The endpoint's own scheme wins over the setting, and its trailing slash is not doubled.
    EXPECT_EQ(qv::OssClient("https://oss.example.test/", "id", "s").PlainUrl("b", "k"),
              "https://b.oss.example.test/k");
    // The setting is shared by all clients, so it is set to https for the tests that follow.
    qv::SetStorageScheme("https");
    EXPECT_THROW(qv::OssClient("", "id", "secret"), qv::StorageClientError);
}

// The signed time range runs from 1798272000 to 1798272600. The request sets no lifetime, so the
// 600 seconds are the default.
TEST(StorageSignatureTest, KeyTimeSignatureOfTheSecondStore) {
    EXPECT_EQ(qv::CosClient::Signature("testsecret", "1798272000;1798272600", "PUT", "/" + kKey, {},
                                       {{"host", "photos-125.cos.ap-guangzhou.myqcloud.com"}}),
              "20083b119a2756c809657a78c27b488b3b0a9acf");

    qv::CosClient::Config c;
    c.region = "ap-guangzhou";
    c.domain = ".myqcloud.com";
    c.secretId = "testid";
    c.secretKey = "testsecret";
    qv::CosClient client(c);
    qv::CosSignRequest r;
    r.method = "PUT";
    r.bucket = "photos-125";
    r.key = kKey;
    // Same method, key, host and times as above, so the URL must end in the same signature; the
    // semicolons appear as %3B.
    EXPECT_EQ(client.GenerateSignedUrl(r, 1798272000),
              "https://photos-125.cos.ap-guangzhou.myqcloud.com/u/1%20%C3%A9.jpg?"
              "q-sign-algorithm=sha1&q-ak=testid&q-sign-time=1798272000%3B1798272600"
              "&q-key-time=1798272000%3B1798272600&q-header-list=host&q-url-param-list="
              "&q-signature=20083b119a2756c809657a78c27b488b3b0a9acf");
}

// A signed URL works for whoever holds it, so the error text may carry only the plain one.
TEST(StorageSignatureTest, AFailedExchangeNamesOnlyThePlainAddress) {
    qv::StorageExchange x;
    x.url = "ftp://host/key?Signature=secret";
    x.plainUrl = "ftp://host/key";
    try {
        qv::RunStorageExchange(x);
        FAIL() << "no error";
    } catch (const qv::StorageClientError& e) {
        EXPECT_EQ(std::string(e.what()).find("Signature"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("ftp://host/key"), std::string::npos) << e.what();
    }
}

TEST(StorageSignatureTest, ErrorBodiesAndEncoding) {
    const std::string xml =
        "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code><Message>a &amp; &lt;b&gt;</Message>"
        "<RequestId>r1</RequestId><HostId>h1</HostId></Error>";
    EXPECT_EQ(qv::XmlField(xml, "Code"), "NoSuchKey");
    // Entities are decoded: &amp; becomes & and &lt;b&gt; becomes <b>.
    EXPECT_EQ(qv::XmlField(xml, "Message"), "a & <b>");
    // A missing element gives an empty string, not an error.
    EXPECT_EQ(qv::XmlField(xml, "TraceId"), "");
    // The third K is never closed, so it is left out.
    EXPECT_EQ(qv::XmlFields("<K>a</K><K>b</K><K>c", "K"), (std::vector<std::string>{"a", "b"}));
    // With true the slashes stay, as a path needs; without it they become %2F, as in the next
    // check.
    EXPECT_EQ(qv::UrlEncode("a b/é~", true), "a%20b/%C3%A9~");
    EXPECT_EQ(qv::UrlEncode("a/b"), "a%2Fb");
}

}  // namespace
