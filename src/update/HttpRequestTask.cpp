/*
 * Drives one web request from sending to its hand-over. Start gives a routine that sends the
 * engine request, then looks at it once per frame, copying progress until the request is done or
 * the task is cancelled or disposed. OnFinish then passes the task to HttpClient, and either
 * completes at once or keeps the returned save task and waits for OnComplete. Cancel and OnDispose
 * stop the routine through shared state: an error text or a null m_request.
 */
#include "update/HttpRequestTask.h"

#include <algorithm>
#include <exception>

#include "core/Logger.h"
#include "scene/Time.h"
#include "update/HttpClient.h"
#include "update/HttpClientIOTask.h"
#include "update/HttpErrors.h"

namespace QVGame {

// A null param is replaced by an empty object because Run reads the parameters without checking
// the pointer.
HttpRequestTask::HttpRequestTask(HttpRequestParameters* param, Engine::WebRequest* request)
    : m_parameters(param ? param : new HttpRequestParameters()), m_request(request) {}

HttpRequestTask::~HttpRequestTask() = default;

HttpRequestParameters* HttpRequestTask::parameters() const {
    return m_parameters.Raw();
}

Engine::WebRequest* HttpRequestTask::request() const {
    return m_request.Raw();
}

float HttpRequestTask::startTime() const {
    return m_startTime;
}

HttpClientIOTask* HttpRequestTask::ioTask() const {
    return m_ioTask.Raw();
}

Engine::Routine HttpRequestTask::Start() {
    return Run(Engine::Ref<HttpRequestTask>(this));
}

// The reference is held in the coroutine's frame, so the task outlives its frame waits even if its
// other owners let go.
Engine::Routine HttpRequestTask::Run(Engine::Ref<HttpRequestTask> self) {
    self->SetState(ETaskState::Running);
    HttpRequestParameters* p = self->m_parameters;
    if (!self->m_request && p->isDownload) {
        self->m_request = Engine::WebRequest::Get(p->url);
        if (p->timeout > 0) self->m_request->timeout(p->timeout);
    }
    if (!self->m_request) co_return;
    self->m_startTime = Engine::Time::realtimeSinceStartup();
    self->m_request->Send();
    for (;;) {
        // Taken afresh after each wait, because Cancel or OnDispose may have run in between; the
        // local reference keeps the request alive for this pass.
        Engine::Ref<Engine::WebRequest> request = self->m_request;
        if (!request || self->hasError()) co_return;  // cancelled or disposed: no result
        if (request->isDone()) {
            // The outcome is stored before OnFinish so that HttpClient can read it from the task.
            self->SetError(request->error());
            self->SetProgress(1);
            self->OnFinish();
            co_return;
        }
        const float p01 = self->m_request->method() == "PUT" ? request->uploadProgress()
                                                             : request->downloadProgress();
        self->SetProgress(std::max(0.f, p01));
        Engine::WaitFrame frame;
        co_await frame;
    }
}

void HttpRequestTask::OnComplete() {
    SetState(ETaskState::Completed);
}

void HttpRequestTask::OnFinish() {
    try {
        HttpClient* client = HttpClient::instance();
        // A null result, or a null client, means nothing is left to save, so the state below
        // becomes Completed. A thrown exception ends there too; otherwise the task would stay
        // Running.
        Engine::Ref<HttpClientIOTask> io(client ? client->OnRequestTaskComplete(this) : nullptr);
        if (io) {
            m_ioTask = io;
            return;
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    SetState(ETaskState::Completed);
}

void HttpRequestTask::Cancel(const std::string& reason) {
    if (state() == ETaskState::Created || state() == ETaskState::Running) {
        // An empty reason must be replaced: hasError tests for text, and Run relies on it to stop.
        SetError(reason.empty() ? HttpErrors::ABORTED_BY_USER : reason);
        SetState(ETaskState::Canceled);
    }
    if (m_request) m_request->Abort();
}

void HttpRequestTask::OnDispose() {
    // Cancel comes first, while m_request is still there to abort. A second call finds a finished
    // state and null references and does nothing more.
    if (state() == ETaskState::Created || state() == ETaskState::Running) Cancel("");
    if (m_request) m_request->Abort();
    m_request = nullptr;
    m_ioTask = nullptr;
    ClearCallback();
}

void HttpRequestTask::ClearCallback() {
    if (m_parameters) m_parameters->Clear();
}

}  // namespace QVGame
