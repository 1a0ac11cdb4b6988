#pragma once
// The common base of a file download and a web request: state, progress and error of one
// transfer. A task is over (isDone) once its state is past Running or an error text is set, even
// while the state still reads Running. Disposing never calls the task's callback: a task disposed
// early is cancelled and loses it. Properties are written on the main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Ref.h"
#include "base/Variant.h"

namespace QVGame {

// Receives the result dictionary of a download or a web request, on the main thread.
using HttpCallback = Engine::Callback<void(std::map<std::string, Engine::Variant> result)>;

class HttpTask : public Engine::RefCounted {
public:
    enum class ETaskState : uint32_t { Created = 0, Running = 1, Completed = 2, Canceled = 3 };

    QV_PROPERTY int priority() const;
    QV_PROPERTY void priority(int value);
    QV_PROPERTY ETaskState state() const;
    QV_PROPERTY std::string errorType() const;
    QV_PROPERTY std::string error() const;
    QV_PROPERTY float progress() const;
    QV_PROPERTY bool hasError() const;
    QV_PROPERTY bool isDone() const;

    // Safe more than once.
    void Dispose();
    virtual void Cancel(const std::string& reason) = 0;
    virtual void OnDispose();
    virtual void ClearCallback();

protected:
    virtual void SetState(ETaskState value);
    virtual void SetError(const std::string& value);
    void SetErrorType(const std::string& value);
    void SetProgress(float value);

private:
    int m_priority = 0;
    ETaskState m_state = ETaskState::Created;
    std::string m_errorType, m_error;
    float m_progress = 0;
};

}  // namespace QVGame
