#include "core/NativeUnzip.h"

#include <mutex>
#include <thread>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/ZipExtract.h"

namespace QVGame {
namespace {

std::atomic<int32_t> g_finished{0};
std::atomic<int32_t> g_error{NativeUnzip::NotFinished};
std::atomic<uint64_t> g_current{0};
std::atomic<uint64_t> g_count{0};
std::atomic<bool> g_stop{false};
std::atomic<bool> g_busy{false};

// The worker, joined by StopAll or at exit.
struct Worker {
    std::mutex lock;
    std::thread thread;
    ~Worker() {
        g_stop.store(true);
        Join();
    }
    void Join() {
        std::lock_guard g(lock);
        if (thread.joinable()) thread.join();
    }
};
Worker g_worker;

int32_t Extract(const std::string& zipPath, const std::string& outputFolder) {
    try {
        qv::ExtractZip(
            zipPath, outputFolder,
            [](size_t index, size_t count, const qv::ZipEntryInfo&) {
                g_count.store(count);
                g_current.store(index + 1);
            },
            &g_stop);
        return 0;
    } catch (const Engine::ArgumentError& e) {
        qv::LogError(e.what());
        return NativeUnzip::EntryOutsideFolder;
    } catch (const Engine::FormatError& e) {
        qv::LogError(e.what());
        return NativeUnzip::Damaged;
    } catch (const Engine::IoError& e) {
        qv::LogError(e.what());
        return g_count.load() == 0 ? NativeUnzip::CannotOpen : NativeUnzip::WriteFailed;
    } catch (const std::exception& e) {
        qv::LogError(e.what());
        return g_stop.load() ? NativeUnzip::Stopped : NativeUnzip::WriteFailed;
    }
}

}  // namespace

void NativeUnzip::Reset() {
    g_finished.store(0);
    g_error.store(NotFinished);
    g_current.store(0);
    g_count.store(0);
}

bool NativeUnzip::Run(const std::string& zipPath, const std::string& outputFolder) {
    Reset();
    const int32_t error = Extract(zipPath, outputFolder);
    // The error is published before the flag that tells the poller to read it.
    g_error.store(error);
    g_finished.store(1);
    return error == 0;
}

bool NativeUnzip::Start(const std::string& zipPath, const std::string& outputFolder) {
    if (g_busy.exchange(true)) {
        qv::LogError(qv::FormatN("an unzip is already running; {0} is not unzipped", zipPath));
        return false;
    }
    g_worker.Join();
    Reset();
    g_stop.store(false);
    std::lock_guard g(g_worker.lock);
    g_worker.thread = std::thread([zipPath, outputFolder] {
        Run(zipPath, outputFolder);
        g_busy.store(false);
    });
    return true;
}

NativeUnzip::Status NativeUnzip::status() {
    Status s;
    s.finished = g_finished.load();
    s.error = g_error.load();
    s.current = g_current.load();
    s.count = g_count.load();
    return s;
}

bool NativeUnzip::running() {
    return g_busy.load();
}

void NativeUnzip::StopAll() {
    g_stop.store(true);
    g_worker.Join();
    g_stop.store(false);
}

}  // namespace QVGame
