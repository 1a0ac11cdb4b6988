#pragma once
// The entry point of file downloads: the hosts Lua registers and their failure counts, the
// choice of a host, retries of a failed download on the next host, and an optional log file.
// The queues belong to DownloadManager, the transfer to DownloadTask. Main thread only.
//
// A download's callback is called once, after its last attempt, with the result dictionary; never
// for an attempt that is retried, nor for a task disposed or cancelled in its queue. Requests that
// join a queued task share its attempts: each attempt counts once against its host and the
// retries, and every caller hears the one final result.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "update/DownloadTask.h"
#include "update/HttpTask.h"

namespace QVGame {

class DownloadHelper {
public:
    enum class LogLevel { None = 0, OnlyFail = 1, All = 2 };

    static LogLevel logLevel;
    static double logExpireDays;

    static void AddDownloadHost(const std::string& hostUrl);
    static void SetMaxFailTimes(int times);
    static void SetGlobalRetryTimes(int times);
    static void SetLastHostRejoinChance(int chance);
    static void SetFileSaveRoot(const std::string& root);
    QV_PROPERTY static std::string fileSaveRoot();
    QV_PROPERTY static int lastHostRejoinChance();
    static bool isHostAvailable(const std::string& hostUrl);
    static bool HasNextHost(int index);
    static std::string CheckHost(const std::string& hostUrl);
    static std::string GetAvailableHost();
    static std::string GetAvailableHost(int& index);
    // The failure count of a host; -1 for one that is not listed.
    static int GetHostFailTimes(const std::string& hostUrl);
    static bool isNetworkEnable();
    static bool CheckEnableDownload(int64_t size);
    static void Clear();
    static void CancelDownloadTask(DownloadTask* task);
    static void DisposeDownloadTask(DownloadTask* task);

    static DownloadTask* DownloadFile(const std::string& key, const std::string& md5Path,
                                      const std::string& md5, int size,
                                      const HttpCallback& callback, int taskPriority);
    static DownloadTask* DownloadFileForLua(bool inBackground, const std::string& key,
                                            const std::string& relativePath,
                                            const std::string& saveFileRelativePath,
                                            const std::string& md5, int size, int timeout,
                                            bool topPriority, const HttpCallback& callback,
                                            int taskPriority);
    static DownloadTask* DownloadFileFromLua(const std::string& relativePath,
                                             const std::string& saveFileRelativePath,
                                             const std::string& md5, int size, int timeout,
                                             bool topPriority, const HttpCallback& callback);
    static DownloadTask* DownloadFileInBackgroundFromLua(const std::string& relativePath,
                                                         const std::string& saveFileRelativePath,
                                                         const std::string& md5, int size,
                                                         int timeout, bool topPriority,
                                                         const HttpCallback& callback);

    static void OnHostDownloadFinish(bool result, const std::string& key,
                                     const std::string& hostUrl, const std::string& errorType,
                                     const std::string& error, const std::string& relativePath);
    // Raises Engine::IoError when the log cannot be opened or written.
    static void LogToFile(bool result, const std::string& key, const std::string& hostUrl,
                          const std::string& errorType, const std::string& error,
                          const std::string& relativePath);
    static void CloseLogger();
};

}  // namespace QVGame
