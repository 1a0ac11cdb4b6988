#pragma once
// One web request of HttpClient: its routine sends the engine request and polls it once per
// frame; the result is built by HttpClient. A download that saves a file stays Running until its
// save task is reported. A cancelled request never calls back.
#include "base/Annotate.h"
#include "base/Ref.h"
#include "net/WebRequest.h"
#include "scene/Routine.h"
#include "update/HttpRequestParameters.h"
#include "update/HttpTask.h"

namespace QVGame {

class HttpClientIOTask;

class HttpRequestTask : public HttpTask {
public:
    HttpRequestTask(HttpRequestParameters* param, Engine::WebRequest* request);
    ~HttpRequestTask() override;

    QV_PROPERTY HttpRequestParameters* parameters() const;
    QV_PROPERTY Engine::WebRequest* request() const;
    QV_PROPERTY float startTime() const;
    QV_HIDDEN HttpClientIOTask* ioTask() const;

    QV_HIDDEN Engine::Routine Start();
    void OnComplete();
    void OnFinish();
    void Cancel(const std::string& reason) override;
    void OnDispose() override;
    void ClearCallback() override;

private:
    static Engine::Routine Run(Engine::Ref<HttpRequestTask> self);

    Engine::Ref<HttpRequestParameters> m_parameters;
    Engine::Ref<Engine::WebRequest> m_request;
    Engine::Ref<HttpClientIOTask> m_ioTask;
    float m_startTime = 0;
};

}  // namespace QVGame
