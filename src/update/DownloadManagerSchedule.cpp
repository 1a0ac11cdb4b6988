// The per-frame schedule: supreme tasks run alone, the running queue fills up to its cap, the
// speed limit is shared out among what runs, and waiting tasks move up once the rest is idle.
#include <string>

#include "core/Logger.h"
#include "scene/Time.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"
#include "update/HttpErrors.h"

namespace QVGame {

// Start runs its setup before it returns the routine, so the task already counts as running when
// the next pass looks at its state.
void DownloadManager::StartTask(DownloadTask* task) {
    if (DownloadTaskParameters* p = task->parameters())
        p->host = DownloadHelper::CheckHost(p->host);
    StartRoutine(task->Start());
}
void DownloadManager::Update() {
    UpdateSupreme();
    UpdateRunning();
    DivideSpeedLimit();
    UpdateWaiting();
}

// Disposes done tasks, counts the running ones and picks the first idle one to start. No cap
// applies here: if two tasks are queued, the first starts in this frame and the second in the
// next, even while the first still runs.
void DownloadManager::UpdateSupreme() {
    m_runningSupremeRequestCount = 0;
    DownloadTask* candidate = nullptr;
    for (auto it = m_supremeTaskQueue.begin(); it != m_supremeTaskQueue.end();) {
        // This reference keeps the task alive through Dispose and the erase, which drops the
        // queue's own reference.
        Engine::Ref<DownloadTask> t = *it;
        if (t->isDone()) {
            Logger::LogWarning("Finish supreme task " + t->parameters()->relativePath +
                               ", frames=" + std::to_string(Engine::Time::frameCount()));
            OnTaskFinished(t);
            t->Dispose();
            it = m_supremeTaskQueue.erase(it);
            continue;
        }
        if (t->state() == HttpTask::ETaskState::Running)
            ++m_runningSupremeRequestCount;
        else if (!candidate)
            candidate = t.Raw();
        ++it;
    }
    // Without a network the candidate stays queued and is tried again in the next frame; it is not
    // failed.
    if (!candidate || !DownloadHelper::isNetworkEnable()) return;
    if (CheckEnableDownload(candidate->parameters()->size))
        StartTask(candidate);
    else
        candidate->Cancel(HttpErrors::DISK_NOT_ENOUGH);
    // Counted in both branches, so UpdateRunning, which comes next, starts nothing in the same
    // frame.
    ++m_runningSupremeRequestCount;
}

// Same walk as the supreme pass, but a start also needs a free slot and no active supreme task.
// With a cap of 2 and three queued tasks, the first two start in successive frames and the third
// waits until one of them is done.
void DownloadManager::UpdateRunning() {
    // Cleared before the early return, so an empty queue leaves both counts at 0 for
    // UpdateWaiting.
    m_runningRequestCount = 0;
    m_runningBgRequestCount = 0;
    if (m_runningTaskQueue.empty()) return;
    m_curRunningTasks.clear();
    DownloadTask* candidate = nullptr;
    for (auto it = m_runningTaskQueue.begin(); it != m_runningTaskQueue.end();) {
        Engine::Ref<DownloadTask> t = *it;
        if (t->isDone()) {
            OnTaskFinished(t);
            t->Dispose();
            it = m_runningTaskQueue.erase(it);
            continue;
        }
        // Counts background tasks in the queue whether or not they have started.
        if (t->priority() == 1) ++m_runningBgRequestCount;
        if (t->state() == HttpTask::ETaskState::Running) {
            m_curRunningTasks.push_back(t);
            ++m_runningRequestCount;
        } else if (!candidate) {
            candidate = t.Raw();
        }
        ++it;
    }
    // Tasks that already run are not stopped when a supreme task appears; they only get slower
    // through DivideSpeedLimit.
    if (!candidate || !DownloadHelper::isNetworkEnable() ||
        m_runningRequestCount >= m_maxTaskCount || m_runningSupremeRequestCount != 0)
        return;
    if (CheckEnableDownload(candidate->parameters()->size))
        StartTask(candidate);
    else
        candidate->Cancel(HttpErrors::DISK_NOT_ENOUGH);
    // Joins the list at once so that the division in this frame already includes it. Otherwise it
    // would run for a frame on the limit it was created with.
    m_curRunningTasks.push_back(Engine::Ref<DownloadTask>(candidate));
}

// Gives each listed task an equal share. Supreme tasks are not in the list, so their own limits
// are left alone.
void DownloadManager::DivideSpeedLimit() {
    if (m_curRunningTasks.empty()) return;
    const double limit =
        m_runningSupremeRequestCount >= 1 ? sleepDownloadSpeedLimit : totalDownloadSpeedLimit;
    const int count = int(m_curRunningTasks.size());
    // Logs only when the count moves between zero and nonzero, for example 0->1 but not 1->2,
    // because only that switches the limit in use.
    if (m_runningSupremeRequestCount != _preRunningSupremeRequestCount &&
        (m_runningSupremeRequestCount == 0 || _preRunningSupremeRequestCount == 0))
        Logger::LogWarning("_runningSupremeRequestCount变了(" +
                           std::to_string(_preRunningSupremeRequestCount) + "->" +
                           std::to_string(m_runningSupremeRequestCount) + ")，设置下载限速：" +
                           std::to_string(limit) + ", 总任务数：" + std::to_string(count) +
                           ", frames=" + std::to_string(Engine::Time::frameCount()));
    _preSpeedLimit = limit;
    _preRunningSupremeRequestCount = m_runningSupremeRequestCount;
    if (auto* p = m_curRunningTasks.back()->parameters()) _preLastTaskName = p->relativePath;
    // Set again in each frame, so the shares follow when a task joins or ends. A limit of 0 stays
    // 0 after the division and still means unlimited.
    for (auto& t : m_curRunningTasks) t->downloadSpeedLimit(limit / count);
}

// Refills the running queue only once it is empty, moving one task per frame. The moved task is
// started by UpdateRunning in the next frame at the earliest.
void DownloadManager::UpdateWaiting() {
    if (!m_runningTaskQueue.empty() || m_runningRequestCount >= m_maxTaskCount ||
        m_runningSupremeRequestCount != 0)
        return;
    while (!m_waitingTaskQueue.empty()) {
        Engine::Ref<DownloadTask> t = m_waitingTaskQueue.front();
        // A task that ended while it waited is dropped, and the loop goes on to the next one, so
        // it does not cost a frame.
        if (t->isDone()) {
            m_waitingTaskQueue.pop_front();
            t->Dispose();
            continue;
        }
        // The running queue is empty here, so the background count is 0 and any positive cap lets
        // the task through. A cap of 0 holds the waiting queue back.
        if (m_runningBgRequestCount < m_maxBgTaskCount) {
            m_waitingTaskQueue.pop_front();
            m_runningTaskQueue.push_back(t);
        }
        return;
    }
}

}  // namespace QVGame
