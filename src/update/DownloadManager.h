/*
 * Runs downloads as a per-frame schedule: callers hand in parameters or plain strings and get back
 * a raw DownloadTask pointer, while the queues hold the counted references. Update calls
 * UpdateSupreme, UpdateRunning, DivideSpeedLimit and UpdateWaiting in that order, and the later
 * passes read counters that the earlier ones have just rebuilt, so the order may not change.
 * StartTask hands the task's routine to the component, and from then on the schedule watches the
 * task only through its state and its done flag.
 */
#pragma once
// The owner of every file download: three queues (supreme, running, waiting), at most one start
// per queue and frame, a speed limit shared by the running tasks, and a free-disk reserve that a
// download may not eat into. Done tasks are disposed in the first frame that sees them. Lives on
// an object of the boot scene; everything but the disk-will-full event runs on the main thread.
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "scene/Component.h"
#include "update/DownloadTask.h"

namespace QVGame {

class DownloadManager : public Engine::Component {
public:
    using DiskCallback = Engine::Callback<void(int64_t freeSize)>;

    DownloadManager();
    ~DownloadManager() override;

    QV_PROPERTY static DownloadManager* instance();

    QV_PROPERTY int maxTaskCount() const;
    QV_PROPERTY void maxTaskCount(int value);
    QV_PROPERTY int maxBgTaskCount() const;
    QV_PROPERTY void maxBgTaskCount(int value);
    // In bytes per second, for the running queue as a whole. 0 means no limit, because the worker
    // paces itself only for a share above 0.
    double totalDownloadSpeedLimit = 0;
    // Replaces the total limit for the running queue while a supreme task is active. With two
    // running tasks each gets 10240 / 2 = 5120 bytes per second.
    double sleepDownloadSpeedLimit = 10240;
    QV_PROPERTY int runningRequestCount() const;
    QV_PROPERTY int runningBgRequestCount() const;
    QV_PROPERTY int runningSupremeRequestCount() const;
    QV_PROPERTY static int64_t reservedFreeDiskSize();
    QV_PROPERTY static void reservedFreeDiskSize(int64_t value);
    QV_PROPERTY static int64_t freeDiskSize();
    QV_HIDDEN static void SetFreeDiskSize(int64_t size);

    // Safe from any thread.
    static void AddDiskWillFullCallback(const DiskCallback& callback);
    static void RemoveDiskWillFullCallback(const DiskCallback& callback);

    static int GetProcessorCount();
    void SetUseProcessorCount(int count);
    void UseMaxProcessorCount();
    void UseSoftProcessorCount();
    static void UnlimitConnectionCount(int limit);

    DownloadTask* AddDownloadTask(bool inBackground, const std::string& key,
                                  const std::string& host, const std::string& relativePath,
                                  const std::string& fileFullPath, const std::string& matchMd5,
                                  int size, int timeout, bool topPriority,
                                  const HttpCallback& callback, int taskPriority);
    DownloadTask* AddDownloadTask(DownloadTaskParameters* param, bool inBackground,
                                  bool topPriority, int taskPriority);
    DownloadTask* DownloadFile(const std::string& key, const std::string& host,
                               const std::string& relativePath, const std::string& fileFullPath,
                               const std::string& matchMd5, int size, int timeout, bool topPriority,
                               const HttpCallback& callback);
    DownloadTask* DownloadFileInBackground(const std::string& key, const std::string& host,
                                           const std::string& relativePath,
                                           const std::string& fileFullPath,
                                           const std::string& matchMd5, int size, int timeout,
                                           bool topPriority, const HttpCallback& callback);
    bool ReAddDownloadTask(DownloadTask* task, bool topPriority);
    bool isInRunningTaskQueue(DownloadTask* task) const;
    void CancelDownloadTask(DownloadTask* task);
    void DisposeDownloadTask(DownloadTask* task);
    bool CheckEnableDownload(int64_t size) const;
    void ClearAllTask(bool cancelRunningTasks);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    using Queue = std::list<Engine::Ref<DownloadTask>>;

    DownloadTask* Enqueue(DownloadTaskParameters* param, bool inBackground, bool topPriority,
                          int taskPriority);
    Queue& GetQueueToAdd(bool inBackground, int taskPriority, int& queueClass);
    bool AdjustDownloadRequestTaskInCurrentQueues(DownloadTaskParameters* param, bool inBackground,
                                                  bool topPriority, int taskPriority,
                                                  DownloadTask*& found);
    bool CheckDisk(const std::string& relativePath, int64_t size);
    // Needs a task that is not running yet: the host is checked first, since the task builds its
    // URL from it when it starts.
    void StartTask(DownloadTask* task);
    // Called for a done task of the supreme or running queue before it is disposed, so its
    // parameters can still be read. Done tasks in the waiting queue are dropped without this call.
    void OnTaskFinished(DownloadTask* task);
    void UpdateSupreme();
    void UpdateRunning();
    void DivideSpeedLimit();
    void UpdateWaiting();

    // Lists, because the passes erase done tasks while they walk the queue and the other iterators
    // must stay valid.
    Queue m_supremeTaskQueue, m_runningTaskQueue, m_waitingTaskQueue;
    // The tasks that share the speed limit in this frame. UpdateRunning refills it whenever its
    // queue has entries, and DivideSpeedLimit uses its size as the divisor.
    std::vector<Engine::Ref<DownloadTask>> m_curRunningTasks;
    int m_maxTaskCount = 2, m_maxBgTaskCount = 2;
    // Recounted from the queues in each Update instead of being kept in step at start and finish,
    // so a task that ends in an unusual way cannot leave a count too high.
    int m_runningRequestCount = 0, m_runningBgRequestCount = 0, m_runningSupremeRequestCount = 0;
    // The supreme count of the last division, kept so that a switch between none and some is
    // logged once and not in each frame.
    int _preRunningSupremeRequestCount = 0;
    double _preSpeedLimit = 0;
    std::string _preLastTaskName;
};

}  // namespace QVGame
