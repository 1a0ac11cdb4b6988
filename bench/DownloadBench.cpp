// A verified download of 256 MiB from a local nginx through DownloadTask, against curl writing
// the same file followed by md5sum as the baseline; the peak memory the download adds; and how
// closely a running download keeps to a speed limit. nginx is started on a free loopback port
// under a temporary prefix and stopped at exit.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "base/Digest.h"
#include "base/File.h"
#include "base/Thread.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"

// Both benchmarks share one nginx, started on the first call of Server(), and one big file whose
// MD5 is taken while it is written. Each pass asks FreshManager() for an empty scene and a new
// manager, starts a download, and steps frames by hand until a callback or the clock ends the
// wait. Callbacks write into locals of the benchmark, so a pass waits for its task before it
// leaves. Times come from the steady clock, not from the frame time given to the world.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Widened before the shift. The result, 268,435,456, still fits the int that the download call
// takes, and is a whole number of the 1 MiB chunks WriteBigFile writes.
constexpr int64_t kSize = int64_t(256) << 20;

// Binds to port 0, so the kernel picks a free port, then reads the choice back. The socket is
// closed before returning so that nginx can bind the same port.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Peak resident memory of this process. The kernel gives it in kB: "VmHWM: 204800 kB" yields 200,
// as stod skips the blanks and stops at the unit. The peak does not fall when memory is freed, so
// a difference of two readings shows only growth beyond the earlier peak. Without such a line the
// result is 0.
double VmHwmMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// nginx serving www/big.bin from a temporary prefix.
class Nginx {
public:
    Nginx() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/qv-download-bench-XXXXXX";
        prefix = ::mkdtemp(pattern);
        // nginx's workers may run as another user: they need to read the file.
        fs::permissions(prefix,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(prefix + "/www");
        fs::create_directories(prefix + "/save");
        WriteBigFile(prefix + "/www/big.bin");
        port = FreePort();
        // The temporary stream closes at the end of this statement, so the configuration is on
        // disk before nginx starts. "daemon off" keeps nginx our direct child, which lets the
        // destructor signal it and wait for it by pid_.
        std::ofstream(prefix + "/nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << prefix << "/nginx.pid;\n"
            << "error_log " << prefix << "/error.log;\nevents { worker_connections 64; }\n"
            << "http { access_log off; sendfile on;\n  server { listen 127.0.0.1:" << port
            << "; root " << prefix << "/www; } }\n";
        // Named strings, because argv keeps pointers into them until the spawn.
        const std::string conf = prefix + "/nginx.conf", err = prefix + "/error.log";
        const char* argv[] = {"nginx",      "-p", prefix.c_str(), "-c",
                              conf.c_str(), "-e", err.c_str(),    nullptr};
        if (posix_spawnp(&pid_, "nginx", nullptr, nullptr, const_cast<char**>(argv), environ))
            pid_ = -1;
        // Ready once it answers.
        for (int i = 0; i < 200 && !Curl("-o /dev/null"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Waits for nginx to exit before deleting the directory it serves and logs to. The error_code
    // overload keeps a failed removal from throwing out of a destructor.
    ~Nginx() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    // True only when curl exits with 0; -f turns an HTTP error status into a failure. The path is
    // fixed, so even the readiness probe fetches the whole file.
    bool Curl(const std::string& out) const {
        return std::system(("curl -sf " + out + " " + host() + "big.bin").c_str()) == 0;
    }

    std::string prefix, md5;
    int port = 0;

private:
    // Fills the file from a generator with a fixed seed, so content and MD5 are the same in each
    // run. The arithmetic wraps at 32 bits and the top byte is used, since the low bits of such a
    // generator repeat quickly: the first x is 87,628,868, which gives the byte 5.
    void WriteBigFile(const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        std::vector<uint8_t> chunk(1 << 20);
        qv::Md5Stream hash;
        uint32_t x = 12345;
        for (int64_t done = 0; done < kSize; done += int64_t(chunk.size())) {
            for (auto& b : chunk) b = uint8_t((x = x * 1664525u + 1013904223u) >> 24);
            out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
            hash.Add(chunk);
        }
        md5 = hash.Hex();
    }
    // Stays -1 when the spawn fails. The destructor tests for a positive value, because kill with
    // -1 would signal every process it may reach.
    pid_t pid_ = -1;
};

Nginx& Server() {
    static std::unique_ptr<Nginx> nginx = [] {
        qv::MarkMainThread();
        return std::make_unique<Nginx>();
    }();
    return *nginx;
}

// A download manager on a fresh scene that saves below the bench's prefix.
QVGame::DownloadManager* FreshManager() {
    // Cleared before the new node is made; afterwards it would take the new manager away too.
    Engine::World::Get().Clear();
    auto* manager = (new Engine::Node("DownloadManager"))->AddComponent<QVGame::DownloadManager>();
    QVGame::DownloadManager::SetFreeDiskSize(INT64_MAX);
    QVGame::DownloadHelper::Clear();
    QVGame::DownloadHelper::SetFileSaveRoot(Server().prefix + "/save");
    QVGame::DownloadHelper::AddDownloadHost(Server().host());
    QVGame::DownloadHelper::SetGlobalRetryTimes(0);
    return manager;
}

// Frames in real time until done() holds.
template <class F>
void RunFrames(F done) {
    // The condition is tested before each frame, so one that already holds runs none. The world is
    // told 1/60 s per frame while the loop sleeps about 1 ms, so game time runs ahead of real
    // time.
    while (!done()) {
        Engine::World::Get().Frame(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void VerifiedDownload(benchmark::State& state) {
    Nginx& nginx = Server();
    double task = 0, curl = 0, extra = 0;
    for (auto _ : state) {
        FreshManager();
        fs::remove(nginx.prefix + "/save/big.bin");
        const double before = VmHwmMiB();
        // 0 stands for "no answer yet". The wait below ends only after the callback has set it,
        // which also keeps the captured locals alive long enough.
        int status = 0;
        std::string error;
        auto start = Clock::now();
        QVGame::DownloadHelper::DownloadFileFromLua(
            "big.bin", "big.bin", nginx.md5, int(kSize), 30, false,
            [&status, &error](std::map<std::string, Engine::Variant> r) {
                status = int(r["status"].AsInteger());
                error = r["errorType"].AsText() + " " + r["error"].AsText();
            });
        RunFrames([&] { return status != 0; });
        task = std::chrono::duration<double>(Clock::now() - start).count();
        extra = VmHwmMiB() - before;
        if (status != 200) state.SkipWithError(("the download failed: " + error).c_str());

        start = Clock::now();
        const std::string copy = nginx.prefix + "/save/curl.bin";
        if (!nginx.Curl("-o " + copy) ||
            std::system(("md5sum " + copy + " >/dev/null").c_str()) != 0)
            state.SkipWithError("curl failed");
        curl = std::chrono::duration<double>(Clock::now() - start).count();
        fs::remove(copy);
    }
    state.counters["task_s"] = task;
    state.counters["curl_md5sum_s"] = curl;
    // Above 1 the task is slower than the baseline: 0.9 s against 0.6 s gives 1.5.
    state.counters["ratio"] = task / curl;
    state.counters["extra_peak_MiB"] = extra;
    Engine::World::Get().Clear();
}

// The rate over a window that skips the first second, against the limit.
void SpeedLimit(benchmark::State& state) {
    Nginx& nginx = Server();
    // The argument is in MiB per second: 2 becomes 2,097,152 bytes per second.
    const double limit = double(state.range(0)) * 1024 * 1024;
    double ratio = 0;
    for (auto _ : state) {
        QVGame::DownloadManager* manager = FreshManager();
        fs::remove(nginx.prefix + "/save/big.bin.downloading");
        manager->totalDownloadSpeedLimit = limit;
        bool finished = false;
        Clock::time_point finishedAt;
        Engine::Ref<QVGame::DownloadTask> task = QVGame::DownloadHelper::DownloadFileFromLua(
            "big.bin", "big.bin", nginx.md5, int(kSize), 30, false,
            [&](std::map<std::string, Engine::Variant> r) {
                if (r["status"].AsInteger() != 200)
                    state.SkipWithError(("the download failed: " + r["error"].AsText()).c_str());
                finished = true;
                finishedAt = Clock::now();
            });
        // Progress is a fraction of the file. Once the callback has run, the full size is used
        // instead of asking the task.
        auto bytes = [&] { return finished ? double(kSize) : double(task->progress()) * kSize; };
        const auto start = Clock::now();
        RunFrames([&] { return finished || Clock::now() - start > std::chrono::seconds(1); });
        // Finished within the first second: the whole download is the window.
        const bool early = finished || task->progress() >= 1;
        const double from = early ? 0 : bytes();
        const auto windowStart = early ? start : Clock::now();
        RunFrames([&] { return finished || Clock::now() - windowStart > std::chrono::seconds(3); });
        // A download that ends early was not held back: its rate counts up to its end.
        const auto windowEnd = finished ? finishedAt : Clock::now();
        const double seconds = std::chrono::duration<double>(windowEnd - windowStart).count();
        // At a limit of 8 MiB/s, going from 8 to 32 MiB in 3 s gives 24 / 3 / 8 = 1. An empty
        // window gives 0 instead of a division by zero.
        ratio = seconds > 0 ? (bytes() - from) / seconds / limit : 0;
        // At 2 MiB/s the whole file would take 128 s, so the rest is dropped. The wait lets the
        // task end before the scene is cleared and the captured locals go out of scope.
        task->Cancel("");
        RunFrames([&] { return task->isDone(); });
        Engine::World::Get().Clear();
    }
    state.counters["measured_over_limit"] = ratio;
}

BENCHMARK(VerifiedDownload)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SpeedLimit)->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
