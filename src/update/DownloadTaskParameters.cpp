#include "update/DownloadTaskParameters.h"

#include <algorithm>

namespace QVGame {

void DownloadTaskParameters::AddCallback(const HttpCallback& callback) {
    if (!callback.target()) return;
    RemoveCallback(callback);
    m_callbacks.push_back(callback);
}

void DownloadTaskParameters::RemoveCallback(const HttpCallback& callback) {
    auto it = std::find(m_callbacks.begin(), m_callbacks.end(), callback);
    if (it != m_callbacks.end()) m_callbacks.erase(it);
}

void DownloadTaskParameters::ClearCallback() {
    m_callbacks.clear();
}

bool DownloadTaskParameters::hasCallback() const {
    return !m_callbacks.empty();
}

void DownloadTaskParameters::JoinCallbacks(const DownloadTaskParameters* other) {
    if (!other || other == this) return;
    for (const auto& c : other->m_callbacks) AddCallback(c);
}

void DownloadTaskParameters::InvokeCallback(const std::map<std::string, Engine::Variant>& result) {
    Engine::Ref<DownloadTaskParameters> keep(this);
    auto snapshot = m_callbacks;
    for (auto& c : snapshot) c(result);
}

}  // namespace QVGame
