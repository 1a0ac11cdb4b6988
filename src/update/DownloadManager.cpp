#include "update/DownloadManager.h"

#include <algorithm>
#include <thread>

#include "core/Logger.h"
#include "net/Network.h"
#include "update/DownloadRun.h"

namespace QVGame {
namespace {

DownloadManager* g_instance = nullptr;
std::atomic<int64_t> g_reservedFreeDiskSize{209715200};
std::atomic<int64_t> g_freeDiskSize{INT64_MAX};
std::mutex g_diskMutex;
std::vector<DownloadManager::DiskCallback> g_diskWillFull;

void RaiseDiskWillFull(int64_t size) {
    std::vector<DownloadManager::DiskCallback> snapshot;
    {
        std::lock_guard<std::mutex> lock(g_diskMutex);
        snapshot = g_diskWillFull;
    }
    for (auto& c : snapshot) c(size);
}

template <class Q>
typename Q::iterator FindPath(Q& queue, const std::string& relativePath) {
    if (relativePath.empty()) return queue.end();
    return std::find_if(queue.begin(), queue.end(), [&](const Engine::Ref<DownloadTask>& t) {
        return t->parameters() && t->parameters()->relativePath == relativePath;
    });
}

}  // namespace

DownloadManager::DownloadManager() = default;

DownloadManager::~DownloadManager() {
    if (g_instance == this) g_instance = nullptr;
}

DownloadManager* DownloadManager::instance() {
    return g_instance;
}

void DownloadManager::Awake() {
    g_instance = this;
    UnlimitConnectionCount(512);
}

void DownloadManager::OnDestroyed() {
    ClearAllTask(true);
    // Tasks that were no longer tracked end too: nothing outlives the manager on the network.
    DownloadRun::AbortAll();
    if (g_instance == this) g_instance = nullptr;
}

int DownloadManager::maxTaskCount() const {
    return m_maxTaskCount;
}

void DownloadManager::maxTaskCount(int value) {
    if (value > 0) m_maxTaskCount = value;
}

int DownloadManager::maxBgTaskCount() const {
    return m_maxBgTaskCount;
}

void DownloadManager::maxBgTaskCount(int value) {
    m_maxBgTaskCount = std::clamp(value, 0, m_maxTaskCount);
}

int DownloadManager::runningRequestCount() const {
    return m_runningRequestCount;
}

int DownloadManager::runningBgRequestCount() const {
    return m_runningBgRequestCount;
}

int DownloadManager::runningSupremeRequestCount() const {
    return m_runningSupremeRequestCount;
}

int64_t DownloadManager::reservedFreeDiskSize() {
    return g_reservedFreeDiskSize.load();
}

void DownloadManager::reservedFreeDiskSize(int64_t value) {
    g_reservedFreeDiskSize.store(value);
}

int64_t DownloadManager::freeDiskSize() {
    return g_freeDiskSize.load();
}

void DownloadManager::SetFreeDiskSize(int64_t size) {
    g_freeDiskSize.store(size);
}

void DownloadManager::AddDiskWillFullCallback(const DiskCallback& callback) {
    if (!callback.target()) return;
    std::lock_guard<std::mutex> lock(g_diskMutex);
    g_diskWillFull.push_back(callback);
}

void DownloadManager::RemoveDiskWillFullCallback(const DiskCallback& callback) {
    if (!callback.target()) return;
    std::lock_guard<std::mutex> lock(g_diskMutex);
    auto it = std::find(g_diskWillFull.rbegin(), g_diskWillFull.rend(), callback);
    if (it != g_diskWillFull.rend()) g_diskWillFull.erase(std::next(it).base());
}

int DownloadManager::GetProcessorCount() {
    return std::max(4, int(std::thread::hardware_concurrency()));
}

void DownloadManager::SetUseProcessorCount(int count) {
    m_maxTaskCount = std::max(1, count);
    if (m_maxBgTaskCount > m_maxTaskCount) m_maxBgTaskCount = m_maxTaskCount;
    Logger::Log("m_maxTaskCount = " + std::to_string(m_maxTaskCount) +
                ", m_maxBgTaskCount = " + std::to_string(m_maxBgTaskCount));
}

void DownloadManager::UseMaxProcessorCount() {
    SetUseProcessorCount(GetProcessorCount());
}

void DownloadManager::UseSoftProcessorCount() {
    SetUseProcessorCount(GetProcessorCount() - 1);
}

void DownloadManager::UnlimitConnectionCount(int limit) {
    Engine::Network::defaultConnectionLimit(limit);
}

DownloadTask* DownloadManager::AddDownloadTask(
    bool inBackground, const std::string& key, const std::string& host,
    const std::string& relativePath, const std::string& fileFullPath, const std::string& matchMd5,
    int size, int timeout, bool topPriority, const HttpCallback& callback, int taskPriority) {
    Engine::Ref<DownloadTaskParameters> p(new DownloadTaskParameters());
    p->key = key;
    p->host = host;
    p->relativePath = relativePath;
    p->saveFileFullPath = fileFullPath;
    p->md5 = matchMd5;
    p->size = size;
    if (timeout > 0) p->timeout = timeout;
    p->AddCallback(callback);
    return AddDownloadTask(p, inBackground, topPriority, taskPriority);
}

DownloadTask* DownloadManager::AddDownloadTask(DownloadTaskParameters* param, bool inBackground,
                                               bool topPriority, int taskPriority) {
    if (!param || !CheckDisk(param->relativePath, param->size)) return nullptr;
    return Enqueue(param, inBackground, topPriority, taskPriority);
}

DownloadTask* DownloadManager::Enqueue(DownloadTaskParameters* param, bool inBackground,
                                       bool topPriority, int taskPriority) {
    DownloadTask* found = nullptr;
    if (AdjustDownloadRequestTaskInCurrentQueues(param, inBackground, topPriority, taskPriority,
                                                 found))
        return found;
    Engine::Ref<DownloadTask> task(new DownloadTask());
    task->Init(param, true);
    int queueClass = 0;
    auto& queue = GetQueueToAdd(inBackground, taskPriority, queueClass);
    task->priority(queueClass);
    if (topPriority)
        queue.push_front(task);
    else
        queue.push_back(task);
    return task.Raw();
}

DownloadTask* DownloadManager::DownloadFile(const std::string& key, const std::string& host,
                                            const std::string& relativePath,
                                            const std::string& fileFullPath,
                                            const std::string& matchMd5, int size, int timeout,
                                            bool topPriority, const HttpCallback& callback) {
    return AddDownloadTask(false, key, host, relativePath, fileFullPath, matchMd5, size, timeout,
                           topPriority, callback, 0);
}

DownloadTask* DownloadManager::DownloadFileInBackground(
    const std::string& key, const std::string& host, const std::string& relativePath,
    const std::string& fileFullPath, const std::string& matchMd5, int size, int timeout,
    bool topPriority, const HttpCallback& callback) {
    return AddDownloadTask(true, key, host, relativePath, fileFullPath, matchMd5, size, timeout,
                           topPriority, callback, 0);
}

DownloadManager::Queue& DownloadManager::GetQueueToAdd(bool inBackground, int taskPriority,
                                                       int& queueClass) {
    if (taskPriority == -1) {
        queueClass = -1;
        return m_supremeTaskQueue;
    }
    if (taskPriority != 0 || inBackground) {
        queueClass = 1;
        return m_waitingTaskQueue;
    }
    queueClass = 0;
    return m_runningTaskQueue;
}

bool DownloadManager::AdjustDownloadRequestTaskInCurrentQueues(DownloadTaskParameters* param,
                                                               bool inBackground, bool topPriority,
                                                               int taskPriority,
                                                               DownloadTask*& found) {
    Queue* own = nullptr;
    Queue::iterator it;
    for (Queue* q : {&m_supremeTaskQueue, &m_runningTaskQueue, &m_waitingTaskQueue}) {
        it = FindPath(*q, param->relativePath);
        // A task that is already over is never joined: a new one is made instead.
        if (it != q->end() && !(*it)->isDone()) {
            own = q;
            break;
        }
    }
    if (!own) return false;
    Engine::Ref<DownloadTask> task = *it;
    int queueClass = 0;
    Queue& target = GetQueueToAdd(inBackground, taskPriority, queueClass);
    task->priority(queueClass);
    if (DownloadTaskParameters* p = task->parameters()) p->JoinCallbacks(param);
    if (&target == own) {
        if (topPriority && it != own->begin()) own->splice(own->begin(), *own, it);
    } else if (own != &m_supremeTaskQueue) {
        target.splice(topPriority ? target.begin() : target.end(), *own, it);
    }
    found = task.Raw();
    return true;
}

bool DownloadManager::CheckDisk(const std::string& relativePath, int64_t size) {
    if (size <= 0) {
        Logger::LogWarning(relativePath + " size = " + std::to_string(size));
        return true;
    }
    if (!CheckEnableDownload(size)) {
        RaiseDiskWillFull(freeDiskSize());
        Logger::LogWarning("Disk will be full, current free size is " +
                           std::to_string(freeDiskSize()) + ", and trying to download " +
                           std::to_string(size) + " bytes");
        return false;
    }
    return true;
}

bool DownloadManager::CheckEnableDownload(int64_t size) const {
    return size <= 0 || freeDiskSize() - size >= reservedFreeDiskSize();
}

bool DownloadManager::ReAddDownloadTask(DownloadTask* task, bool topPriority) {
    if (!task) return false;
    Logger::Log(">> 尝试将requestTask重新加入下载队列...");
    const std::string path = task->parameters() ? task->parameters()->relativePath : "";
    for (Queue* q : {&m_supremeTaskQueue, &m_runningTaskQueue, &m_waitingTaskQueue}) {
        auto it = FindPath(*q, path);
        if (it == q->end()) continue;
        if (topPriority && it != q->begin()) {
            q->erase(it);
            q->push_front(Engine::Ref<DownloadTask>(task));
            return true;
        }
        break;
    }
    Logger::Log(">> requestTask不是最高优先级，不用处理，保持当前的顺序");
    return false;
}

bool DownloadManager::isInRunningTaskQueue(DownloadTask* task) const {
    auto in = [task](const Queue& q) {
        return std::any_of(q.begin(), q.end(), [task](auto& t) { return t.Raw() == task; });
    };
    return task && (in(m_runningTaskQueue) || in(m_supremeTaskQueue));
}

void DownloadManager::CancelDownloadTask(DownloadTask* task) {
    if (task && !task->isDone()) task->Cancel("");
}

void DownloadManager::DisposeDownloadTask(DownloadTask* task) {
    if (task) task->Dispose();
}

void DownloadManager::ClearAllTask(bool cancelRunningTasks) {
    {
        std::lock_guard<std::mutex> lock(g_diskMutex);
        g_diskWillFull.clear();
    }
    for (auto& t : m_waitingTaskQueue) t->Dispose();
    m_waitingTaskQueue.clear();
    auto sweep = [cancelRunningTasks](Queue& q) {
        for (auto it = q.begin(); it != q.end();) {
            DownloadTask* t = it->Raw();
            if (t->isDone() || t->state() != HttpTask::ETaskState::Running || cancelRunningTasks) {
                t->Dispose();
                it = q.erase(it);
            } else {
                t->ClearCallback();
                ++it;
            }
        }
    };
    sweep(m_runningTaskQueue);
    m_curRunningTasks.clear();
    sweep(m_supremeTaskQueue);
    m_supremeTaskQueue.clear();
}

void DownloadManager::OnTaskFinished(DownloadTask* task) {
    if (!task || task->hasError() || !task->parameters() || task->parameters()->size < 1) return;
    const int64_t free = freeDiskSize();
    if (free != 0) {
        SetFreeDiskSize(std::max<int64_t>(0, free - task->parameters()->size));
    } else {
        RaiseDiskWillFull(0);
        Logger::LogWarning("Disk is already full");
    }
}

}  // namespace QVGame
