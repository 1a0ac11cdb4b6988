/*
 * Connects one queued download with the worker attempts that carry it out. Start builds a
 * DownloadRun from the parameters and returns a routine that submits it to the thread pool, copies
 * its progress once per frame and ends in EndAttempt. EndAttempt settles the error and the
 * temporary file, then OnFinish marks the task completed and calls back. The task and its worker
 * share only the DownloadRun, so a cancelled or timed-out task can move on while the old worker
 * winds down.
 */
#include "update/DownloadTask.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/ThreadPool.h"
#include "core/Logger.h"
#include "scene/Time.h"
#include "update/DownloadHelper.h"
#include "update/DownloadRun.h"
#include "update/HttpErrors.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;

int64_t MillisecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 t)
        .count();
}

// The task reports sizes in 32 bits: 3000000000 becomes 2147483647 and a negative value becomes 0.
int32_t Clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < 0 ? 0 : int32_t(v);
}

}  // namespace

const std::string DownloadTask::DOWNLOADING_TEMP_FILE_EXTENSION = ".downloading";
const std::string DownloadTask::SAVE_FILE_PATH_KEY = "saveFilePath";

DownloadTask::DownloadTask() = default;

// The pool job holds its own reference to the run, so the worker can finish after the task is
// gone.
DownloadTask::~DownloadTask() {
    if (m_run) m_run->Abort();
}

// Keeps the given parameter object itself, so a later change of its host shows in url().
void DownloadTask::Init(DownloadTaskParameters* param, bool useContinue) {
    if (!param) throw Engine::ArgumentError("DownloadTask.Init: no parameters");
    m_parameters = param;
    m_saveFileFullPath = param->saveFileFullPath;
    m_tmpDownloadPath = m_saveFileFullPath + DOWNLOADING_TEMP_FILE_EXTENSION;
    _useContinue = useContinue;
    Reset();
}

// Back to Created, the state from which the schedule may start the task again. INT32_MAX stands
// for a size not known yet; the retry count is left as it is.
void DownloadTask::Reset() {
    AbortCurrentWork();
    SetProgress(0);
    m_totalSize = INT32_MAX;
    SetState(ETaskState::Created);
    SetError("");
}

void DownloadTask::AbortCurrentWork() {
    // The attempt closes its own file and request; a newer attempt waits for it to end.
    if (m_run) m_run->Abort();
}

// Not a coroutine itself: everything here happens during the call, so state and m_run are set
// before the routine first runs.
Engine::Routine DownloadTask::Start() {
    SetState(ETaskState::Running);
    startTime = std::chrono::steady_clock::now();
    Engine::Ref<DownloadRun> run(new DownloadRun());
    run->url = url();
    run->tmpPath = m_tmpDownloadPath;
    run->savePath = m_saveFileFullPath;
    run->md5 = m_parameters ? m_parameters->md5 : "";
    run->timeoutSec = m_parameters && m_parameters->timeout > 0 ? m_parameters->timeout : 10;
    run->useContinue = _useContinue;
    run->speedLimit.store(m_downloadSpeedLimit);
    // Must come before m_run is replaced, as the new worker waits on this reference for the old
    // one to let go of the temporary file.
    run->previous = m_run;
    run->startTime = startTime;
    m_run = run;
    // A folder that cannot be made ends the attempt at once instead of holding its slot.
    std::string setupError;
    std::error_code ec;
    const fs::path folder = fs::path(m_saveFileFullPath).parent_path();
    if (m_saveFileFullPath.empty())
        setupError = "no path to save the download to";
    else if (!folder.empty() && !fs::is_directory(folder, ec) &&
             !fs::create_directories(folder, ec))
        setupError = "cannot create " + folder.string() + ": " + ec.message();
    return Attempt(Engine::Ref<DownloadTask>(this), run, setupError);
}

// The arguments are taken by value because the coroutine outlives the call: setupError is a local
// of Start and a reference to it would dangle. self keeps the task alive until the routine ends.
Engine::Routine DownloadTask::Attempt(Engine::Ref<DownloadTask> self, Engine::Ref<DownloadRun> run,
                                      std::string setupError) {
    if (setupError.empty()) {
        Engine::Ref<DownloadRun> worker = run;
        if (!qv::ThreadPool::Shared().Submit([worker] { worker->Work(); }))
            setupError = "the download workers have stopped";
    }
    if (!setupError.empty()) {
        // Setup errors take the normal ending too, so the callback still hears of them.
        self->EndAttempt(HttpErrors::TYPE_UNKNOWN, setupError);
        co_return;
    }
    // The time allowed until the first data arrives, including any wait for the previous attempt.
    // Once data flows, only the transfer's own stall timeout applies.
    const float deadline = Engine::Time::time() + float(run->timeoutSec);
    while (!run->isThreadFinish.load() && !run->isThreadError.load()) {
        if (!run->isThreadStart.load() && Engine::Time::time() >= deadline) {
            // The worker is told to stop; it ends by itself and keeps its file for a resume.
            run->Abort();
            self->EndAttempt(HttpErrors::TYPE_NETWORK, HttpErrors::TIMEOUT);
            co_return;
        }
        self->TakeProgress(*run);
        Engine::WaitFrame frame;
        co_await frame;
    }
    // Read once more, since the worker may have stored its final sizes after the last frame's
    // look, and the size goes into the result.
    self->TakeProgress(*run);
    std::string type, text;
    run->Error(type, text);
    self->EndAttempt(type, text);
}

void DownloadTask::TakeProgress(const DownloadRun& run) {
    const int64_t total = run.totalSize.load();
    m_totalSize = Clamp32(total);
    // Until the head arrives the total is INT_MAX and progress stays near 0; later 5 MB of 20 MB
    // gives 0.25. The test avoids a division by zero for an empty body.
    if (total > 0) SetProgress(float(double(run.downloadSize.load()) / double(total)));
}

// A successful run arrives with the type "Unknown" and an empty text, so success must be read from
// the text and not from the type.
void DownloadTask::EndAttempt(std::string type, std::string text) {
    // With the network down, a failure such as "Web <code>" is reported as a network error. That
    // also spares the temporary file below, so the download can resume later.
    if (!text.empty() && !DownloadHelper::isNetworkEnable() && type != HttpErrors::TYPE_UNKNOWN &&
        type != HttpErrors::TYPE_CANCEL) {
        type = HttpErrors::TYPE_NETWORK;
        text = HttpErrors::NETWORK_UNAVAILABLE;
    }
    if (!type.empty()) SetErrorType(type);
    if (!text.empty()) SetError(text);
    if (hasError() || type == HttpErrors::TYPE_CANCEL) {
        // A task that ended (cancelled, timed out) stops its worker.
        if (m_run) m_run->Abort();
    }
    if (!text.empty()) {
        Logger::LogError(error() + " when downloading " + url());
        // After a network error or a cancel the partial file is still good for a resume. After the
        // others, such as a bad status or digest, it is dropped so that the next attempt starts
        // clean.
        if (type != HttpErrors::TYPE_NETWORK && type != HttpErrors::TYPE_CANCEL) DeleteTempFile();
    }
    // Set to 1 on failure as well: it says the attempt is over, not that the file arrived.
    SetProgress(1);
    OnFinish();
}

// Starts nothing itself: it returns the task to Created, and a task still in a queue is then
// picked up by the schedule.
void DownloadTask::ChangeHostAndRestart(const std::string& host) {
    if (state() == ETaskState::Running) {
        Logger::LogWarning("You can't change url when the task is running!");
        return;
    }
    if (!m_parameters) return;
    Logger::Log("change host from " + m_parameters->host + " to " + host + ", and restart for " +
                m_parameters->relativePath);
    m_parameters->host = host;
    AbortCurrentWork();
    // Bytes from the old host must not be continued with a range from the new one.
    DeleteTempFile();
    Reset();
}

// A file that is already missing is no error for remove, so only real failures are logged.
void DownloadTask::DeleteTempFile() {
    std::error_code ec;
    if (!m_tmpDownloadPath.empty()) fs::remove(m_tmpDownloadPath, ec);
    if (ec)
        Logger::LogConsole_MultiThread("cannot delete {0}: {1}", {m_tmpDownloadPath, ec.message()});
}

void DownloadTask::MoveTempFile() {
    // One rename replaces the target, so no moment exists without either file.
    std::error_code ec;
    if (m_tmpDownloadPath.empty() || !fs::exists(m_tmpDownloadPath, ec)) return;
    fs::rename(m_tmpDownloadPath, m_saveFileFullPath, ec);
    if (ec)
        Logger::LogConsole_MultiThread("cannot move {0}: {1}", {m_tmpDownloadPath, ec.message()});
}

// The state changes before the callback runs, so a callback that looks at the task finds it
// completed.
void DownloadTask::OnFinish() {
    SetState(ETaskState::Completed);
    finishTime = std::chrono::steady_clock::now();
    if (!m_parameters || !m_parameters->hasCallback()) {
        Logger::LogWarning("回调为空，跳过, error: " + error());
        return;
    }
    const int64_t ms = MillisecondsSince(startTime);
    if (ms > 5000)
        Logger::LogWarning("[Task] " + m_parameters->relativePath +
                           " finished, and totally costs " + std::to_string(ms) + "ms");
    // The parameters stay alive through the call even when a caller disposes the task.
    Engine::Ref<DownloadTaskParameters> keep = m_parameters;
    keep->InvokeCallback(BuildResult());
}

// The status is a fixed 200 or 500, not the server's. A 404 appears as status 500 with the error
// "Http 404".
std::map<std::string, Engine::Variant> DownloadTask::BuildResult() const {
    std::map<std::string, Engine::Variant> r;
    if (!hasError()) {
        r["status"] = 200;
        r["size"] = m_totalSize;
        r[SAVE_FILE_PATH_KEY] = m_saveFileFullPath;
        r[HttpErrors::ErrorKey] = "";
        r[HttpErrors::ErrorTypeKey] = "";
    } else {
        r["status"] = 500;
        r[HttpErrors::ErrorKey] = error();
        r[HttpErrors::ErrorTypeKey] = errorType();
    }
    return r;
}

// Does not call back itself. If a routine is running, it sees the aborted worker end and finishes
// through EndAttempt, which keeps the reason set here. A completed or already cancelled task is
// left unchanged, so the first reason stays.
void DownloadTask::Cancel(const std::string& reason) {
    if (state() == ETaskState::Completed || state() == ETaskState::Canceled) return;
    SetError(reason.empty() ? HttpErrors::ABORTED_BY_USER : reason);
    SetErrorType(HttpErrors::TYPE_CANCEL);
    SetState(ETaskState::Canceled);
    AbortCurrentWork();
}

// Clearing the callback also silences a routine that is still winding down, because OnFinish skips
// the call when none is set.
void DownloadTask::OnDispose() {
    Cancel("");
    ClearCallback();
}

void DownloadTask::ClearCallback() {
    if (m_parameters) m_parameters->ClearCallback();
}

DownloadTaskParameters* DownloadTask::parameters() const {
    return m_parameters.Raw();
}

std::string DownloadTask::SaveFileFullPath() const {
    return m_saveFileFullPath;
}

std::string DownloadTask::TmpDownloadPath() const {
    return m_tmpDownloadPath;
}

int32_t DownloadTask::TotalSize() const {
    return m_totalSize;
}

int32_t DownloadTask::retryTimes() const {
    return m_retryTimes;
}

void DownloadTask::retryTimes(int32_t value) {
    m_retryTimes = value;
}

double DownloadTask::downloadSpeedLimit() const {
    return m_downloadSpeedLimit;
}

// Stored twice: in the task for later attempts, and in the current run, where the worker reads it
// at its next piece of data.
void DownloadTask::downloadSpeedLimit(double value) {
    m_downloadSpeedLimit = value;
    if (m_run) m_run->speedLimit.store(value);
}

// Plain concatenation without adding a slash, so either the host must end with one or the path
// begin with one.
std::string DownloadTask::url() const {
    if (!m_parameters) return "";
    return m_parameters->host + m_parameters->relativePath;
}

}  // namespace QVGame
