/*
 * Stands in for cloud services so that client code can be run against real TLS requests without
 * leaving the machine. The constructor makes a certificate, binds a free port and starts a
 * listening thread, and the destructor stops and joins it. Every request goes through Handle,
 * which waits if told to, picks the service from the Host header, checks the signature, applies a
 * scripted fault and only then gives the normal answer. Handlers run on the server library's
 * threads while the test calls the public methods, so mutex_ guards the maps, the log and the
 * counters, and the public switches are atomics. A test must see ok() true before it uses an
 * address.
 */
#pragma once
// Both object stores and the moderation service on one loopback TLS port, each checking the
// signature of every request before it answers. Hosts tell the services apart (curl sends any
// *.localhost to loopback): "<bucket>.localhost" is the first store (endpoint "localhost:<port>"),
// "<bucket>.cos.<region>.localhost" the second (domain ".localhost:<port>") and
// "green.localhost" the moderation service. The certificate names the three hosts.
//
// Objects are kept in memory; a test scripts failures per service and method, cuts the body
// of GET answers, or slows every answer down. A request that fails its signature check is
// answered 403 and counted in badSignatures.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Base64.h"
#include "base/Digest.h"
#include "net/CosClient.h"
#include "net/OssClient.h"

namespace qvtest {

// Cannot be copied or moved, and must not be: the handlers and the listening thread hold this.
class CloudServer {
public:
    // A client under test must be set up with this id and secret, because the three signature
    // checks compare against them.
    static constexpr const char* kId = "testid";
    static constexpr const char* kSecret = "testsecret";
    const std::string certFile;

    // dir receives cert.pem and key.pem; ok() is false when openssl could not make them.
    explicit CloudServer(const std::string& dir, const std::string& ossBucket = "photos",
                         const std::string& cosHost = "photos-125.cos.ap-guangzhou")
        : certFile(dir + "/cert.pem"), ossBucket_(ossBucket), cosHost_(cosHost) {
        // The host names go into subjectAltName because clients that find such a list there ignore
        // the common name. The command's output is thrown away, so its exit status is the one sign
        // of failure.
        const std::string cmd =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost "
            "-addext subjectAltName=DNS:" +
            ossBucket + ".localhost,DNS:" + cosHost + ".localhost,DNS:green.localhost -keyout " +
            dir + "/key.pem -out " + certFile + " >/dev/null 2>&1";
        ok_ = std::system(cmd.c_str()) == 0;
        // server_ stays null here and port_ stays 0; the destructor relies on the null to know
        // that there is no thread to join.
        if (!ok_) return;
        server_ =
            std::make_unique<httplib::SSLServer>(certFile.c_str(), (dir + "/key.pem").c_str());
        // One handler takes every path of the four methods, since the services differ by host and
        // not by path.
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Handle(req, res);
        };
        server_->Get(".*", handle);
        server_->Put(".*", handle);
        server_->Delete(".*", handle);
        server_->Post(".*", handle);
        // The port is bound before the thread starts, so port_ is never written while a handler
        // reads it, and connections can queue from here on.
        port_ = server_->bind_to_any_port("127.0.0.1");
        // The constructor then waits for the loop to run; a stop() that came earlier would be lost
        // and the join in the destructor would hang.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The join comes before the members are destroyed, so no handler can touch the maps or the
    // mutex after they are gone.
    ~CloudServer() {
        if (!server_) return;
        server_->stop();
        thread_.join();
    }

    bool ok() const { return ok_; }
    std::string ossEndpoint() const { return "localhost:" + std::to_string(port_); }
    std::string cosDomain() const { return ".localhost:" + std::to_string(port_); }
    std::string moderationHost() const { return "green.localhost:" + std::to_string(port_); }

    // service "oss", "cos" or "green"; the next `times` such requests answer status and code.
    void Fail(const std::string& service, const std::string& method, int status,
              const std::string& code, int times = 1) {
        // A new script for the same service and method replaces the old one along with what was
        // left of its count. Fail("oss", "PUT", 500, "InternalError", 2) refuses the next two
        // correctly signed PUTs, and the third is stored.
        std::lock_guard g(mutex_);
        faults_[service + " " + method] = {status, code, times};
    }
    // Puts the object in place directly: no signature is needed and nothing is added to
    // Requests().
    void SetObject(const std::string& service, const std::string& key, std::string bytes) {
        std::lock_guard g(mutex_);
        objects_[service + ":" + key] = std::move(bytes);
    }
    bool HasObject(const std::string& service, const std::string& key) const {
        std::lock_guard g(mutex_);
        return objects_.count(service + ":" + key) > 0;
    }
    std::string Object(const std::string& service, const std::string& key) const {
        std::lock_guard g(mutex_);
        auto it = objects_.find(service + ":" + key);
        return it == objects_.end() ? "<none>" : it->second;
    }
    // "oss PUT u/1.jpg 200", one a request, in order of their answers.
    std::vector<std::string> Requests() const {
        std::lock_guard g(mutex_);
        return requests_;
    }
    int badSignatures() const {
        std::lock_guard g(mutex_);
        return badSignatures_;
    }
    // The scenes and image address of the last scan.
    std::string lastScan() const {
        std::lock_guard g(mutex_);
        return lastScan_;
    }

    std::atomic<bool> cutGets{false};  // GET answers announce the whole object, send half of it
    std::atomic<int> delayMs{0};       // before every answer
    std::atomic<int> moderationStatus{200};

private:
    // times counts down to 0 and the entry then stays in the map without effect.
    struct Fault {
        int status = 0;
        std::string code;
        int times = 0;
    };

    static std::string ErrorXml(const std::string& code, const std::string& resource) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code +
               "</Code><Message>scripted " + code + "</Message><Resource>" + resource +
               "</Resource><RequestId>req-1</RequestId><HostId>host-1</HostId>"
               "<TraceId>trace-1</TraceId></Error>";
    }

    // True less than 900 seconds, a quarter of an hour, either side of the present: a time 899
    // seconds off passes, one 900 seconds off does not.
    static bool Near(int64_t t) { return std::llabs(int64_t(std::time(nullptr)) - t) < 900; }

    // Accepts both ways of signing: a presigned address with its signature in the query, or an
    // Authorization header. The signed resource is the bucket and the decoded path without the
    // query, for example "/photos/u/1.jpg".
    bool OssSigned(const httplib::Request& req, const std::string& bucket) const {
        const std::string resource = "/" + bucket + req.path;
        if (req.has_param("Signature")) {
            // The expiry must lie ahead, but by less than 900 seconds, so an address presigned for
            // an hour is refused. The expiry text takes the place of the date in the signature,
            // and the two empty arguments are the body digest and content type.
            const int64_t expires = std::atoll(req.get_param_value("Expires").c_str());
            return req.get_param_value("OSSAccessKeyId") == kId &&
                   expires >= int64_t(std::time(nullptr)) && Near(expires) &&
                   req.get_param_value("Signature") ==
                       qv::OssClient::Signature(kSecret, req.method, "", "",
                                                req.get_param_value("Expires"), resource);
        }
        const std::string date = req.get_header_value("Date");
        // Zeroed first because strptime sets only the fields it reads. timegm takes them as UTC,
        // so the machine's time zone does not matter. A missing Date header fails to parse and the
        // request is refused.
        std::tm tm{};
        if (!strptime(date.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm) || !Near(timegm(&tm)))
            return false;
        // The signature is computed over the Date text as it arrived, not over the parsed time, so
        // both sides sign the same characters.
        return req.get_header_value("Authorization") ==
               std::string("OSS ") + kId + ":" +
                   qv::OssClient::Signature(kSecret, req.method,
                                            req.get_header_value("Content-MD5"),
                                            req.get_header_value("Content-Type"), date, resource);
    }

    // The whole signature travels in the query as "q-" parameters. The other parameters are
    // themselves signed, so changing, adding or dropping one makes the check fail.
    bool CosSigned(const httplib::Request& req) const {
        std::map<std::string, std::string> params;
        std::string names;
        // The parameters come in sorted order, so names is sorted too: ci-process and detect-type
        // give "ci-process;detect-type", which must equal the list the client sent.
        for (auto& [k, v] : req.params)
            if (k.rfind("q-", 0) != 0) {
                params[k] = v;
                names += (names.empty() ? "" : ";") + k;
            }
        const std::string keyTime = req.get_param_value("q-key-time");
        const auto semi = keyTime.find(';');
        if (semi == std::string::npos) return false;
        // The key time is "from;to" in seconds. atoll stops at the semicolon, so with
        // "1700000000;1700000600" the first call gives 1700000000 and the second, started one past
        // the semicolon, 1700000600.
        const int64_t from = std::atoll(keyTime.c_str()),
                      to = std::atoll(keyTime.c_str() + semi + 1);
        const int64_t now = std::time(nullptr);
        // A start up to 60 seconds ahead is let through, to allow for clocks that differ; the end
        // has no such margin. Host is the one signed header and is taken with its port, as the
        // client sent it.
        return req.get_param_value("q-sign-algorithm") == "sha1" &&
               req.get_param_value("q-ak") == kId && from <= now + 60 && now <= to &&
               req.get_param_value("q-header-list") == "host" &&
               req.get_param_value("q-url-param-list") == names &&
               req.get_param_value("q-signature") ==
                   qv::CosClient::Signature(kSecret, keyTime, req.method, req.path, params,
                                            {{"host", req.get_header_value("Host")}});
    }

    // Signed by the rules the moderation service publishes, checked here from what arrived.
    bool ScanSigned(const httplib::Request& req) const {
        // The digest comes from the body itself and is compared with the Content-MD5 header below,
        // so a changed body fails even when the header was signed correctly.
        const std::string md5 = qv::Base64Encode(qv::Md5(qv::AsBytes(req.body)));
        // The order of the lines is part of the signature. The media types are fixed text here, so
        // a client that signs any others is refused; the remaining values are taken from the
        // request.
        const std::string toSign =
            "POST\napplication/json\n" + md5 + "\napplication/json\n" +
            req.get_header_value("Date") +
            "\nx-acs-signature-method:" + req.get_header_value("x-acs-signature-method") +
            "\nx-acs-signature-nonce:" + req.get_header_value("x-acs-signature-nonce") +
            "\nx-acs-signature-version:" + req.get_header_value("x-acs-signature-version") +
            "\nx-acs-version:" + req.get_header_value("x-acs-version") + "\n" + req.path +
            "?clientInfo=" + req.get_param_value("clientInfo");
        return req.get_header_value("Content-MD5") == md5 &&
               req.get_header_value("x-acs-version") == "2017-01-12" &&
               req.get_header_value("Authorization") ==
                   std::string("acs ") + kId + ":" +
                       qv::Base64Encode(qv::HmacSha1(qv::AsBytes(kSecret), qv::AsBytes(toSign)));
    }

    // The image address of a scan must be a live presigned GET of the first store.
    bool ScanUrlSigned(const std::string& url) const {
        // The address is taken apart into a request as the server would have received it, so that
        // OssSigned can judge it without a second connection.
        httplib::Request inner;
        const std::string prefix = "https://" + ossBucket_ + "." + ossEndpoint();
        if (url.rfind(prefix, 0) != 0) return false;
        const std::string target = url.substr(prefix.size());
        const auto q = target.find('?');
        inner.method = "GET";
        // Decoded because the server library also hands over decoded paths; false leaves a plus
        // sign as it is. Without a query the whole target is the path, and OssSigned then fails
        // for want of a Date header.
        inner.path = httplib::detail::decode_url(target.substr(0, q), false);
        if (q != std::string::npos)
            httplib::detail::parse_query_text(target.substr(q + 1), inner.params);
        return OssSigned(inner, ossBucket_);
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        // The wait comes before the lock, so slow answers do not hold up each other or the test's
        // own calls.
        if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        std::string host = req.get_header_value("Host");
        host = host.substr(0, host.find(':'));
        // An unknown host keeps "?", which no signature check accepts, so it is answered 403 and
        // logged under that mark.
        std::string service = "?", bucket;
        if (host == ossBucket_ + ".localhost") service = "oss", bucket = ossBucket_;
        if (host == cosHost_ + ".localhost") service = "cos";
        if (host == "green.localhost") service = "green";
        // The key has no leading slash: "/u/1.jpg" gives "u/1.jpg", and "/" gives the empty key
        // that asks for a listing.
        const std::string key = req.path.size() > 1 ? req.path.substr(1) : "";

        // Held to the end of the method. The mutex is not recursive, so nothing called from here
        // may use a public method that locks; ossEndpoint() does not.
        std::lock_guard g(mutex_);
        // Each way out calls this once, with the lock held, which keeps the log at one line a
        // request.
        auto answer = [&](int status) {
            res.status = status;
            requests_.push_back(service + " " + req.method + " " + key + " " +
                                std::to_string(status));
        };
        const bool signedOk = service == "oss"     ? OssSigned(req, bucket)
                              : service == "cos"   ? CosSigned(req)
                              : service == "green" ? ScanSigned(req)
                                                   : false;
        if (!signedOk) {
            ++badSignatures_;
            res.set_content(ErrorXml("SignatureDoesNotMatch", req.path), "application/xml");
            return answer(403);
        }
        // Looked up after the signature check, so a badly signed request does not use up a
        // scripted fault, and before any change, so a failed PUT or DELETE leaves the objects as
        // they were.
        auto fault = faults_.find(service + " " + req.method);
        if (fault != faults_.end() && fault->second.times > 0) {
            --fault->second.times;
            res.set_content(ErrorXml(fault->second.code, req.path), "application/xml");
            return answer(fault->second.status);
        }
        const std::string name = service + ":" + key;
        if (service == "green") {
            // 7 is the length of the text searched for, so at is the first character of the
            // address, which runs to the next quote.
            const auto at = req.body.find("\"url\":\"") + 7;
            const std::string url = req.body.substr(at, req.body.find('"', at) - at);
            lastScan_ = req.body.substr(0, req.body.find(",\"tasks\"")) + " " + url;
            // A bad image address is only counted; the scan is still answered normally, so a test
            // has to look at badSignatures() to notice it.
            if (!ScanUrlSigned(url)) ++badSignatures_;
            res.set_content(
                "{\"code\":" + std::to_string(moderationStatus) +
                    ",\"data\":[{\"code\":200,\"results\":[{\"suggestion\":\"pass\"}]}]}",
                "application/json");
            return answer(moderationStatus);
        }
        if (req.method == "PUT") {
            objects_[name] = req.body;
            return answer(200);
        }
        // Deleting a key that does not exist also answers 204.
        if (req.method == "DELETE") {
            objects_.erase(name);
            return answer(204);
        }
        // Answered before the object is looked up, so a key that was never stored gets a result
        // too.
        if (req.has_param("ci-process")) {
            res.set_content("<RecognitionResult><Object>" + key + "</Object><DetectType>" +
                                req.get_param_value("detect-type") +
                                "</DetectType><Result>0</Result></RecognitionResult>",
                            "application/xml");
            return answer(200);
        }
        if (key.empty()) {  // a listing
            std::string xml = "<ListBucketResult>";
            // The map is sorted, so the keys are listed in order; substr(4) takes off "oss:".
            for (auto& [n, bytes] : objects_)
                if (n.rfind("oss:", 0) == 0)
                    xml += "<Contents><Key>" + n.substr(4) + "</Key></Contents>";
            res.set_content(xml + "</ListBucketResult>", "application/xml");
            return answer(200);
        }
        auto it = objects_.find(name);
        if (it == objects_.end()) {
            res.set_content(ErrorXml("NoSuchKey", req.path), "application/xml");
            return answer(404);
        }
        // The body is sent after this method has returned and the lock is gone, so the provider
        // owns a copy that a later PUT or DELETE cannot change.
        auto body = std::make_shared<std::string>(it->second);
        // With cutGets an object of 10 bytes is announced as 10 but ends after 5: the next call
        // has offset 5, returns false and the connection is closed.
        const size_t sent = cutGets ? body->size() / 2 : body->size();
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= sent) return false;
                                     sink.write(body->data() + offset, sent - offset);
                                     return true;
                                 });
        // Logged before the body goes out, so a GET that is cut short still appears as 200.
        answer(200);
    }

    std::string ossBucket_, cosHost_;
    bool ok_ = false;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::string> objects_;
    std::vector<std::string> requests_;
    int badSignatures_ = 0;
    std::string lastScan_;
};

}  // namespace qvtest
