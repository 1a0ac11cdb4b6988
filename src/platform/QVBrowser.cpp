#include "platform/QVBrowser.h"

namespace QVGame {

void QVBrowser::Resize(int width, int height) {
    (void)width, (void)height;
}

void QVBrowser::SetUrl(const std::string& url) {
    (void)url;
}

void QVBrowser::EvalJS(const std::string& scripts) {
    (void)scripts;
}

void QVBrowser::EvalJSCSP(const std::string& scripts) {
    (void)scripts;
}

void QVBrowser::RegisterFunction(const std::string& functionName,
                                 Engine::Callback<void(std::string)> callback) {
    (void)functionName, (void)callback;
}

bool QVBrowser::GoBack() {
    return false;
}

void QVBrowser::Awake() {}

}  // namespace QVGame
