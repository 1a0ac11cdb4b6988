#pragma once
// One file fetched from a host into its target path. The routine (Start) runs on the main
// thread, once per frame; the transfer runs as a work item (DownloadRun). The body goes to the
// target's name with ".downloading" appended, which a later attempt resumes with a range request
// while it is at most ExpireDays old; the verified file then replaces the target by one rename,
// so the target is always the old file or the verified new one.
//
// The time-out covers the wait for the first data ("Network"/"timeout"); afterwards a stall of
// the same length fails the transfer. The temporary file survives "Network" and "Cancel"
// failures and is deleted after any other. The result dictionary reaches the callback once per
// attempt, from the routine's last step; DownloadHelper may restart the task from inside it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "scene/Routine.h"
#include "update/DownloadTaskParameters.h"
#include "update/HttpTask.h"

namespace QVGame {

class DownloadRun;

class DownloadTask : public HttpTask {
public:
    static const std::string DOWNLOADING_TEMP_FILE_EXTENSION;
    static const std::string SAVE_FILE_PATH_KEY;
    static constexpr uint32_t ExpireDays = 5;
    static constexpr int READ_STREAM_CHUNK_SIZE = 10240;

    DownloadTask();
    ~DownloadTask() override;

    void Init(DownloadTaskParameters* param, bool useContinue);
    void Reset();
    void AbortCurrentWork();
    QV_HIDDEN Engine::Routine Start();
    void ChangeHostAndRestart(const std::string& host);
    void DeleteTempFile();
    void MoveTempFile();
    void OnFinish();

    void Cancel(const std::string& reason) override;
    void OnDispose() override;
    void ClearCallback() override;

    QV_PROPERTY DownloadTaskParameters* parameters() const;
    QV_PROPERTY std::string SaveFileFullPath() const;
    QV_PROPERTY std::string TmpDownloadPath() const;
    QV_PROPERTY int32_t TotalSize() const;
    QV_PROPERTY int32_t retryTimes() const;
    QV_PROPERTY void retryTimes(int32_t value);
    // Bytes per second; 0 or less: unlimited. Applies to a running transfer at its next chunk.
    QV_PROPERTY double downloadSpeedLimit() const;
    QV_PROPERTY void downloadSpeedLimit(double value);
    // The url of the current attempt: the host followed directly by the relative path.
    QV_PROPERTY std::string url() const;

private:
    static Engine::Routine Attempt(Engine::Ref<DownloadTask> self, Engine::Ref<DownloadRun> run,
                                   std::string setupError);
    void TakeProgress(const DownloadRun& run);
    void EndAttempt(std::string type, std::string text);
    std::map<std::string, Engine::Variant> BuildResult() const;

    Engine::Ref<DownloadTaskParameters> m_parameters;
    bool _useContinue = true;
    std::string m_saveFileFullPath, m_tmpDownloadPath;
    int32_t m_totalSize = INT32_MAX;
    int32_t m_retryTimes = 0;
    double m_downloadSpeedLimit = 0;
    Engine::Ref<DownloadRun> m_run;
    std::chrono::steady_clock::time_point startTime, finishTime;
};

}  // namespace QVGame
