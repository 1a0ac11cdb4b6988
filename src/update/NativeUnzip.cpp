/*
 * Runs an unzip and publishes its progress through one set of atomics shared by the whole process.
 * Begin must have returned true before Unzip is called, since Unzip does not check the claim
 * itself. Each way Unzip returns goes through Finish, which stores the code and frees the claim
 * for the next Begin.
 */
#include "update/NativeUnzip.h"

#include <atomic>
#include <filesystem>

#include "base/ZipReader.h"
#include "update/ZipUtil.h"

namespace QVGame {
namespace {

struct Status {
    std::atomic<bool> running{false};
    std::atomic<int32_t> finished{0}, error{-1};
    std::atomic<uint64_t> current{0}, count{0};
};

Status& status() {
    static Status s;
    return s;
}

void Finish(int32_t code) {
    status().error.store(code);
    status().finished.store(1);
    // Released last: if it came earlier, a new Begin could clear the status and then have this
    // run's code written over it.
    status().running.store(false);
}

}  // namespace

bool NativeUnzip::Begin() {
    bool idle = false;
    // The exchange lets just one of several simultaneous callers turn false into true.
    if (!status().running.compare_exchange_strong(idle, true)) return false;
    status().finished.store(0);
    status().error.store(-1);
    status().current.store(0);
    status().count.store(0);
    return true;
}

void NativeUnzip::Unzip(const std::string& zipFilePath, const std::string& outputDir) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(zipFilePath, ec)) return Finish(Missing);
    try {
        status().count.store(qv::ZipReader(zipFilePath).Count());
    } catch (const std::exception&) {
        return Finish(Failed);
    }
    std::string failure;
    bool ok = ZipUtil::UnZipInThread(
        zipFilePath, outputDir,
        [](int64_t, int64_t) {
            // One report after each file and one at the end.
            uint64_t next = status().current.load() + 1;
            // For 3 files the fourth report, made at the end, would give 4; the check keeps
            // current at 3.
            if (next <= status().count.load()) status().current.store(next);
        },
        [&failure](std::string error) { failure = std::move(error); });
    if (ok && failure.empty()) status().current.store(status().count.load());
    Finish(ok && failure.empty() ? Ok : Failed);
}

void NativeUnzip::GetStatus(int32_t& finished, int32_t& error, uint64_t& curIndex,
                            uint64_t& maxIndex) {
    // The error before the flag: Finish stores them in the other order.
    error = status().error.load();
    curIndex = status().current.load();
    maxIndex = status().count.load();
    finished = status().finished.load();
    // The unzip may have finished after the first read of error, leaving it at -1. Once the flag
    // is seen, the code is already stored, so this second read gets it.
    if (finished) error = status().error.load();
}

}  // namespace QVGame
