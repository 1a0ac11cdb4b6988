/*
 * Streams one HTTP body into a temporary file on a worker thread and publishes progress and
 * outcome to the task's routine. Work waits for the preceding attempt, runs Stream and turns
 * whatever it throws into an error type and text. Stream opens or resumes the file, then lets the
 * transfer drive two callbacks: one judges the response head, the other writes, hashes and paces
 * the data. Progress and flags travel through atomics, while the error pair is guarded by a mutex
 * and stored before the flags that announce it.
 */
#include "update/DownloadRun.h"

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "base/Md5Pipe.h"
#include "core/Logger.h"
#include "update/DownloadExceptions.h"
#include "update/HttpErrors.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A transfer that ended without a usable answer: "Web <code>".
struct WebFailure {
    // Not derived from std::exception, like the status failure below, so each needs its own
    // handler in Work. Without one it would leave the worker before isThreadFinish is set.
    int code;
    std::string message;
};
// The server answered with an error status: "Http <status>".
struct HttpStatusFailure {
    int status;
};

constexpr int kRangeMismatch = 33;  // libcurl's code for a range the server did not honour
constexpr int kPartialBody = 18;    // libcurl's code for a body shorter than announced
// 1 MiB, which gathers about 102 pieces of 10240 bytes into one write.
constexpr size_t kWriteBuffer = size_t(1) << 20;

// Guards the set of raw pointers. They stay valid because Work removes its entry under this mutex,
// and the pool job holds a reference until Work returns.
std::mutex g_liveMutex;
std::set<DownloadRun*> g_live;

void Log(const std::string& format, const std::vector<std::string>& args) {
    Logger::LogConsole_MultiThread(format, args);
}

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Call it directly after the failed operation, since the reason is taken from errno.
[[noreturn]] void RaiseIo(const std::string& what, const std::string& path) {
    throw Engine::IoError(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

// Both strings are copied under one lock, so the type always belongs to the text.
void DownloadRun::Error(std::string& type, std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    type = errorType_;
    text = error_;
}

// The strings go in before the flags, because the routine stops polling at the first flag it sees
// and then reads them. By this time Stream has unwound and closed its file, so the routine may
// delete it.
void DownloadRun::ReportError(const std::string& type, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        errorType_ = type;
        error_ = text;
    }
    isThreadStart.store(true);
    isThreadFinish.store(true);
    isThreadError.store(true);
}

// The flag comes first: a worker between two steps finds it at its next check, and one blocked in
// the transfer finds it once the transfer returns.
void DownloadRun::Abort() {
    stop_.store(true);
    transfer_.Abort();
}

void DownloadRun::AbortAll() {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (DownloadRun* r : g_live) r->Abort();
}

int DownloadRun::liveCount() {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return int(g_live.size());
}

void DownloadRun::WaitForPrevious() {
    if (!previous) return;
    // Moved into a local so that the earlier record is released on return. Kept in the field, each
    // retry would hold the whole chain of attempts before it.
    Engine::Ref<DownloadRun> prev = std::move(previous);
    std::unique_lock<std::mutex> lock(prev->mutex_);
    // Two attempts of one task use the same temporary path, so they must not overlap. The wait is
    // cut into 20 ms slices because Abort on this attempt does not notify the condition of the
    // previous one.
    while (!prev->isThreadFinish.load() && !stopped())
        prev->finished_.wait_for(lock, std::chrono::milliseconds(20));
}

// Registers before waiting, so AbortAll also reaches an attempt that is still held up by its
// predecessor.
void DownloadRun::Work() {
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.insert(this);
    }
    WaitForPrevious();
    try {
        Stream();
    } catch (const CancelException& e) {
        Log("[Thread] 下载过程中出现错误:  Exception:{0}", {e.what()});
        // The empty text leaves the reason that Cancel stored in the task untouched.
        ReportError(HttpErrors::TYPE_CANCEL, "");
    } catch (const HttpStatusFailure& e) {
        Log("[Thread] 下载过程中出现错误: WebExceptionStatus={0}, HttpStatusCode={1}",
            {"ProtocolError", std::to_string(e.status)});
        ReportError(HttpErrors::TYPE_HTTP, "Http " + std::to_string(e.status));
    } catch (const WebFailure& e) {
        Log("[Thread] 下载过程中出现错误: WebExceptionStatus={0}", {e.message});
        ReportError(HttpErrors::TYPE_WEB, "Web " + std::to_string(e.code));
    } catch (const Md5NotMatchException& e) {
        Log("[Thread] 下载过程中出现错误: {0}", {e.what()});
        ReportError(HttpErrors::TYPE_CHECKMD5, HttpErrors::MD5_NOT_MATCH);
    } catch (const std::exception& e) {
        Log("[Thread] 下载过程中出现错误:  Exception:{0}", {e.what()});
        ReportError(HttpErrors::TYPE_UNKNOWN, e.what());
    }
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.erase(this);
    }
    {
        // Set under the mutex so that a waiter cannot check the flag, miss the notification and
        // then go to sleep. On success this is the only place that sets it.
        std::lock_guard<std::mutex> lock(mutex_);
        isThreadFinish.store(true);
    }
    finished_.notify_all();
}

// Throws on any failure and returns normally only after the rename. The FilePtr closes the file on
// each way out.
void DownloadRun::Stream() {
    auto checkStop = [this](const char* where) {
        if (stopped()) throw CancelException(where);
    };
    checkStop("[Thread] the downlod task finished before it started");

    // The temporary file: resumed when fresh enough, else started anew.
    int64_t offset = 0;
    FilePtr file;
    std::error_code ec;
    if (useContinue && fs::exists(tmpPath, ec)) {
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(tmpPath, ec);
        // The limit is 432000 seconds: a part file last written six days ago is removed and the
        // download begins at byte 0, while one from yesterday is continued.
        if (ec || age > std::chrono::seconds(EXPIRE_SECONDS)) {
            fs::remove(tmpPath, ec);
        } else {
            file.reset(std::fopen(tmpPath.c_str(), "ab"));
            if (!file) RaiseIo("cannot open", tmpPath);
            offset = int64_t(fs::file_size(tmpPath, ec));
            if (ec) offset = 0;
            if (offset > 0) Log("[Thread] Resume.... from {0}", {std::to_string(offset)});
        }
    }
    if (!file) file.reset(std::fopen(tmpPath.c_str(), "wb"));
    if (!file) RaiseIo("cannot create", tmpPath);
    // Chunks arrive in pieces of about 10 KB: one write call per piece would cost more than
    // the transfer itself.
    std::setvbuf(file.get(), nullptr, _IOFBF, kWriteBuffer);

    qv::Md5Pipe hash;
    // The digest covers the whole file, so the bytes already on disk must go in before the first
    // new one.
    if (!md5.empty() && offset > 0) hash.AddFile(tmpPath);

    qv::HttpRequestSpec spec;
    spec.url = url;
    spec.offset = offset;
    spec.connectTimeoutMs = spec.stallTimeoutMs = (timeoutSec > 0 ? timeoutSec : 10) * 1000;
    spec.chunkSize = READ_STREAM_CHUNK_SIZE;

    auto sinceStart = [this] {
        return std::to_string(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime)
                .count());
    };
    // written counts from the start of the file, resumed bytes included. announced stays at -1
    // when the server gives no length, and the length check is then skipped.
    int64_t written = offset, announced = -1;
    // Exceptions must not pass through the transfer's own code. The callbacks store them here and
    // return false to end the transfer, and Stream rethrows after Run.
    std::exception_ptr failure;
    double pacedLimit = 0, pacedBytes = 0;
    Clock::time_point pacedStart = Clock::now();

    auto onHead = [&](const qv::HttpHead& head) {
        try {
            if (head.status >= 400) throw HttpStatusFailure{head.status};
            if (offset > 0 && head.status == 200) {
                // The server ignored the range: the whole body follows, so start again.
                Log("[Thread] range ignored, restarting {0}", {url});
                // The flush comes first, or buffered bytes could land after the cut. The file was
                // opened for appending, so the next write goes to the new end at 0 without a seek.
                if (std::fflush(file.get()) != 0 || ::ftruncate(fileno(file.get()), 0) != 0)
                    RaiseIo("cannot empty", tmpPath);
                offset = written = 0;
                hash.Reset();
            } else if (offset > 0 && head.rangeStart != offset) {
                throw WebFailure{kRangeMismatch, "a range from " + std::to_string(head.rangeStart) +
                                                     " instead of " + std::to_string(offset)};
            }
            if (head.length >= 0) {
                // The head gives the length of the remaining part: resuming at 4000 with 6000
                // bytes to come makes 10000. After a restart offset is 0 and the length stands
                // alone.
                announced = offset + head.length;
                totalSize.store(announced);
            }
            Log("[Thread] Getting Response : {0}, {1}ms", {url, sinceStart()});
            checkStop("[Thread] Getting Response ok, but the downlod task finished");
            Log("[Thread] Start getting Stream: {0}, {1}ms", {url, sinceStart()});
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    auto onData = [&](qv::ByteView data) {
        try {
            checkStop("[Thread] When reading response stream, the downlod task finished!");
            if (std::fwrite(data.data(), 1, data.size(), file.get()) != data.size())
                RaiseIo("cannot write", tmpPath);
            if (!md5.empty()) hash.Add(data);
            written += int64_t(data.size());
            downloadSize.store(written);

            // Set with the first data and not with the head, so the routine's start timeout also
            // covers a server that answers but sends no body.
            isThreadStart.store(true);
            // The share is read at every chunk, so a new limit acts on a running download. The
            // bytes since the limit was set are paced against the clock: a pause per chunk
            // rounded to whole milliseconds loses the fractions (above 5 MB/s it is always 0),
            // and the pieces handed over are of any size.
            const double limit = speedLimit.load();
            if (limit != pacedLimit) {
                pacedLimit = limit;
                pacedBytes = 0;
                pacedStart = Clock::now();
            }
            if (limit > 0) {
                pacedBytes += double(data.size());
                // How far the data is ahead of the clock. With a limit of 5120, 10240 bytes are
                // worth 2000 ms; if 500 ms have passed, the worker sleeps 1500 ms. A lead under 1
                // ms is not lost, since pacedBytes keeps growing.
                const double aheadMs =
                    pacedBytes * 1000.0 / limit -
                    std::chrono::duration<double, std::milli>(Clock::now() - pacedStart).count();
                if (aheadMs >= 1 && aheadMs < double(INT_MAX)) {
                    transfer_.Sleep(int64_t(aheadMs));
                } else if (aheadMs < -1000) {
                    // Behind by more than a second (a slow host): no burst to catch up.
                    pacedBytes = 0;
                    pacedStart = Clock::now();
                }
            }
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    qv::HttpResult r = transfer_.Run(spec, onHead, onData);
    // Checked before the result, which would only show that the transfer was broken off and hide
    // the real cause.
    if (failure) std::rethrow_exception(failure);
    if (r.outcome == qv::HttpResult::Aborted) throw CancelException("[Thread] aborted");
    if (r.outcome != qv::HttpResult::Done) throw WebFailure{r.transportCode, r.message};
    // A cancel that arrived with the last bytes still counts here, before the target file is
    // replaced.
    checkStop("[Thread] When reading response stream, the downlod task finished!");

    // The whole body is here: check its length and digest, then put it in place.
    if (announced >= 0 && written != announced)
        throw WebFailure{kPartialBody, "a body of " + std::to_string(written) +
                                           " bytes instead of " + std::to_string(announced)};
    // Needed for bodies without an announced length and for empty ones, where onData may never
    // have stored a size or set isThreadStart.
    totalSize.store(written);
    downloadSize.store(written);
    isThreadStart.store(true);
    if (std::fflush(file.get()) != 0) RaiseIo("cannot write", tmpPath);
    // Released first so that the result of fclose can be checked without the deleter closing the
    // file a second time. A late write error can show up only at this point.
    FILE* raw = file.release();
    if (std::fclose(raw) != 0) RaiseIo("cannot write", tmpPath);
    if (!md5.empty()) {
        const std::string actual = hash.Hex();
        // An exact text comparison, so the expected digest must use the same letter case as Hex.
        if (actual != md5) {
            // Removed, or the next attempt would resume from the bad bytes and fail again.
            fs::remove(tmpPath, ec);
            throw Md5NotMatchException("Expected " + md5 + ", but current is " + actual);
        }
    }
    if (std::rename(tmpPath.c_str(), savePath.c_str()) != 0)
        RaiseIo("cannot move the download onto", savePath);
    Log("[Thread] 下载完成: {0}", {url});
}

}  // namespace QVGame
