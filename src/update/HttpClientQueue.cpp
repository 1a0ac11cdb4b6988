// Running the queues: each update starts at most one waiting file task and one request, and moves
// background requests up once the main list has drained.
#include <iterator>
#include <mutex>

#include "update/HttpClient.h"

namespace QVGame {

void HttpClient::ClearAllTask() {
    for (auto& t : m_mainRequestList) t->Dispose();
    m_mainRequestList.clear();
    for (auto& t : m_backgroundRequestList) t->Dispose();
    m_backgroundRequestList.clear();
    std::lock_guard<std::mutex> lock(m_ioLock);
    for (auto& io : m_ioTaskList) io->callback = nullptr;
    m_ioTaskList.clear();
}
void HttpClient::AddIOTask(const Engine::Ref<HttpClientIOTask>& task) {
    std::lock_guard<std::mutex> lock(m_ioLock);
    m_ioTaskList.push_back(task);
}
void HttpClient::Update() {
    UpdateIOTasks();
    UpdateMainList();
    UpdateBackgroundList();
}

void HttpClient::UpdateIOTasks() {
    std::vector<Engine::Ref<HttpClientIOTask>> finished;
    {
        std::lock_guard<std::mutex> lock(m_ioLock);
        int running = 0;
        HttpClientIOTask* candidate = nullptr;
        for (auto it = m_ioTaskList.rbegin(); it != m_ioTaskList.rend();) {
            Engine::Ref<HttpClientIOTask> t = *it;
            if (t->completed()) {
                finished.push_back(t);
                it = std::make_reverse_iterator(m_ioTaskList.erase(std::next(it).base()));
                continue;
            }
            if (t->started())
                ++running;
            else
                candidate = t.Raw();
            ++it;
        }
        if (candidate && running < maxIOTask) candidate->Start();
    }
    // Outside the lock: a callback may queue more file tasks.
    for (auto& t : finished) {
        auto cb = std::move(t->callback);
        t->callback = nullptr;
        if (cb) cb(t->status());
    }
}

void HttpClient::UpdateMainList() {
    int running = 0;
    HttpRequestTask* candidate = nullptr;
    for (auto it = m_mainRequestList.rbegin(); it != m_mainRequestList.rend();) {
        Engine::Ref<HttpRequestTask> t = *it;
        if (t->isDone()) {
            t->Dispose();
            it = std::make_reverse_iterator(m_mainRequestList.erase(std::next(it).base()));
            continue;
        }
        if (t->state() == HttpTask::ETaskState::Running) {
            if (t->ioTask() && t->ioTask()->completed())
                t->OnComplete();
            else
                ++running;
        } else if (t->state() == HttpTask::ETaskState::Created) {
            candidate = t.Raw();
        }
        ++it;
    }
    if (candidate && running < maxRequestTask) StartRoutine(candidate->Start());
}

void HttpClient::UpdateBackgroundList() {
    int running = 0;
    for (auto& t : m_mainRequestList)
        if (t->state() == HttpTask::ETaskState::Running) ++running;
    if (running >= maxRequestTask || !m_mainRequestList.empty()) return;
    while (!m_backgroundRequestList.empty()) {
        Engine::Ref<HttpRequestTask> t = m_backgroundRequestList.front();
        m_backgroundRequestList.pop_front();
        if (t->isDone()) {
            t->Dispose();
            continue;
        }
        m_mainRequestList.push_back(t);
        return;
    }
}

}  // namespace QVGame
