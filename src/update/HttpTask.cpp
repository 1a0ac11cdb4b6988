/*
 * Holds the state, error and progress that a transfer's subclasses write through the protected
 * setters and callers read. Dispose is the fixed entry point and leaves the clean-up to the
 * virtual OnDispose, which does nothing here.
 */
#include "update/HttpTask.h"

namespace QVGame {

int HttpTask::priority() const {
    return m_priority;
}

void HttpTask::priority(int value) {
    m_priority = value;
}

HttpTask::ETaskState HttpTask::state() const {
    return m_state;
}

std::string HttpTask::errorType() const {
    return m_errorType;
}

std::string HttpTask::error() const {
    return m_error;
}

float HttpTask::progress() const {
    return m_progress;
}

bool HttpTask::hasError() const {
    return !m_error.empty();
}

bool HttpTask::isDone() const {
    // Relies on the enum's order: Completed (2) and Canceled (3) lie above Running (1).
    return m_state > ETaskState::Running || hasError();
}

void HttpTask::Dispose() {
    OnDispose();
}

void HttpTask::OnDispose() {}

void HttpTask::ClearCallback() {}

void HttpTask::SetState(ETaskState value) {
    m_state = value;
}

void HttpTask::SetError(const std::string& value) {
    m_error = value;
}

void HttpTask::SetErrorType(const std::string& value) {
    m_errorType = value;
}

void HttpTask::SetProgress(float value) {
    m_progress = value;
}

}  // namespace QVGame
