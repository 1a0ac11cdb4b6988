#pragma once
// A download host on loopback that misbehaves on request: each path serves fixed bytes with a
// fault chosen by the test. Range requests are answered by the fixture itself, so that the faults
// can bend them. With a certificate it serves HTTPS (self-signed: clients must refuse it).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qvtest {

enum class Fault {
    None,
    CutBody,      // closes the connection half way through the body
    Stall,        // sends half, then nothing for stallMs
    Silent,       // sends the head, then nothing for stallMs
    LieLonger,    // announces more bytes than it sends, then closes
    LieShorter,   // announces fewer bytes than the file has (and sends only those)
    IgnoreRange,  // answers a range request with the whole file and 200
    WrongRange,   // answers a range request with 206 from another offset
    NotFound,     // 404
    ServerError,  // 500
    CorruptByte,  // flips one byte in the middle
    NoLength,     // sends the body without announcing its length
};

class FaultyServer {
public:
    // cert and key: PEM files for HTTPS; empty for plain HTTP.
    explicit FaultyServer(const std::string& cert = "", const std::string& key = "") {
        if (cert.empty())
            server_ = std::make_unique<httplib::Server>();
        else
            server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        server_->Get(
            ".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // POST and PUT answer with the request's content type, a line break and its body.
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        };
        server_->Post(".*", echo);
        server_->Put(".*", echo);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop that comes before the listening loop runs is lost, and the join would hang.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scheme_ = cert.empty() ? "http" : "https";
    }
    ~FaultyServer() {
        stopping_ = true;
        server_->stop();
        thread_.join();
    }

    // The fault applies to the first `answers` answers for the path (-1: to all of them).
    void Put(const std::string& path, std::string bytes, Fault fault = Fault::None,
             int answers = -1) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = {std::move(bytes), fault, answers};
    }
    void SetFault(const std::string& path, Fault fault) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path].fault = fault;
    }
    std::string host() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }
    int requests() const { return requests_.load(); }
    // The Range header of the last request ("" without one).
    std::string lastRange() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRange_;
    }
    int stallMs = 3000;
    // Bytes per write of the body, and a pause after each (to keep a download running).
    size_t pieceSize = 64 * 1024;
    int pieceDelayMs = 0;

private:
    struct File {
        std::string bytes;
        Fault fault = Fault::None;
        int faultyAnswers = -1;
    };

    void Serve(const httplib::Request& req, httplib::Response& res) {
        File f;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lastRange_ = req.get_header_value("Range");
            ++requests_;  // after lastRange_, so that a test seeing the count sees the header
            auto it = files_.find(req.path.substr(1));
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            f = it->second;
            if (it->second.faultyAnswers == 0) f.fault = Fault::None;
            if (it->second.faultyAnswers > 0) --it->second.faultyAnswers;
        }
        // The fixture answers ranges itself.
        const_cast<httplib::Request&>(req).ranges.clear();
        if (f.fault == Fault::NotFound) return void(res.status = 404);
        if (f.fault == Fault::ServerError) return void(res.status = 500);
        if (f.fault == Fault::CorruptByte && !f.bytes.empty()) f.bytes[f.bytes.size() / 2] ^= 0x5a;
        size_t from = 0;
        const std::string range = req.get_header_value("Range");
        if (!range.empty() && f.fault != Fault::IgnoreRange) {
            from = std::strtoull(range.c_str() + range.find('=') + 1, nullptr, 10);
            if (f.fault == Fault::WrongRange) from /= 2;  // a range the client did not ask for
            if (from > f.bytes.size()) from = f.bytes.size();
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                std::to_string(f.bytes.size() - 1) + "/" +
                                                std::to_string(f.bytes.size()));
        }
        auto body = std::make_shared<std::string>(f.bytes.substr(from));
        size_t announced = body->size(), sent = body->size();
        if (f.fault == Fault::LieLonger) announced += 1000;
        if (f.fault == Fault::LieShorter) announced = sent = body->size() / 2;
        if (f.fault == Fault::CutBody) sent = body->size() / 2;
        const Fault fault = f.fault;
        auto provide = [this, body, sent, fault](size_t offset, httplib::DataSink& sink) {
            if (offset >= sent) return false;  // cut, or a lie: close the connection
            if ((fault == Fault::Stall && offset >= body->size() / 2) ||
                (fault == Fault::Silent && offset == 0)) {
                for (int ms = 0; ms < stallMs && !stopping_; ms += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            size_t end = std::min(sent, offset + pieceSize);
            if (fault == Fault::Stall && offset < body->size() / 2)
                end = std::min(end, body->size() / 2);
            sink.write(body->data() + offset, end - offset);
            if (pieceDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(pieceDelayMs));
            if (end == body->size() && fault == Fault::NoLength) sink.done();
            return !stopping_;
        };
        if (fault == Fault::NoLength) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [provide](size_t offset, httplib::DataSink& sink) {
                                                 return provide(offset, sink);
                                             });
        } else {
            res.set_content_provider(announced, "application/octet-stream",
                                     [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                         return provide(offset, sink);
                                     });
        }
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string scheme_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
    std::string lastRange_;
};

// A self-signed certificate for 127.0.0.1 in dir (cert.pem, key.pem); false when openssl failed.
inline bool MakeSelfSignedCert(const std::string& dir) {
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-keyout " +
        dir + "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace qvtest
