#pragma once
// One attempt of a download task: the worker that streams the body into the temporary file and
// the progress record it shares with the task's routine. Each attempt has its own record, stop
// flag and file, so a late worker of an earlier attempt can only write into its own, finished
// record; an attempt starts its transfer only after the one before it on the same task ended.
//
// The body is hashed while it is received (a resumed file's existing bytes first), so memory
// stays at one chunk. The temporary file is put in place by one rename once the length and the
// MD5 check out; a failed write or rename is a failure.
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "net/HttpTransfer.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT DownloadRun : public Engine::RefCounted {
public:
    static constexpr int READ_STREAM_CHUNK_SIZE = 10240;
    static constexpr int64_t EXPIRE_SECONDS = 5 * 24 * 3600;

    // Inputs, fixed before the worker starts.
    std::string url, tmpPath, savePath, md5;
    int timeoutSec = 10;
    bool useContinue = true;
    Engine::Ref<DownloadRun> previous;                // the attempt to wait for
    std::chrono::steady_clock::time_point startTime;  // of the task, for the log's timings

    // Shared with the routine.
    std::atomic<bool> isThreadStart{false}, isThreadFinish{false}, isThreadError{false};
    std::atomic<int64_t> totalSize{INT_MAX}, downloadSize{0};
    std::atomic<double> speedLimit{0};

    // The error reported, if any ("Unknown" and "" until then).
    void Error(std::string& type, std::string& text) const;
    // Any thread: the attempt stops at its next step, and its transfer at once.
    void Abort();
    bool stopped() const { return stop_.load(); }
    // The worker's body (on a pool thread).
    void Work();
    // Every attempt that has not finished yet is aborted (at exit).
    static void AbortAll();
    static int liveCount();

private:
    void ReportError(const std::string& type, const std::string& text);
    void WaitForPrevious();
    void Stream();

    std::atomic<bool> stop_{false};
    qv::HttpTransfer transfer_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::string errorType_ = "Unknown", error_;
};

}  // namespace QVGame
