#include "platform/GUIDialogWindow.h"

#include "base/Log.h"
#include "scene/Application.h"

#include <algorithm>
#include <cstdint>

#include "core/Logger.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

Engine::Ref<GUIDialogWindow> g_dialog;

// Sizes are public fields a script may set to anything: the layout saturates.
int Sat(int64_t v) {
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

GUIDialogWindow::GUIDialogWindow() = default;
GUIDialogWindow::~GUIDialogWindow() = default;

GUIDialogWindow* GUIDialogWindow::dialogWindow() {
    return g_dialog.Get();
}

void GUIDialogWindow::ShowDialog(const std::string& title, const std::string& message,
                                 const std::string& okText, const std::string& cancelText,
                                 const ClickCallback& callBack) {
    if (!g_dialog.Get()) {
        Engine::Ref<Engine::Node> node(new Engine::Node(""));
        g_dialog = node->AddComponent<GUIDialogWindow>();
    }
    g_dialog->ShowWindow(title, message, okText, cancelText, callBack);
}

void GUIDialogWindow::CloseDialog() {
    if (GUIDialogWindow* d = g_dialog.Get()) Engine::Object::Destroy(d);
    g_dialog = nullptr;
}

void GUIDialogWindow::ShowWindow(const std::string& title, const std::string& message,
                                 const std::string& okText, const std::string& cancelText,
                                 const ClickCallback& callBack) {
    _title = title;
    _boxMessage = message;
    _okText = okText;
    _cancelText = cancelText;
    _clickCallback = callBack;
    isShow_ = true;
    announced_ = false;
    // A headless client has nobody to answer: it ends with the failure status instead of
    // waiting for ever.
    if (Engine::Application::isHeadless() && !Engine::Application::isQuitting()) {
        qv::LogError("[GUIDialogWindow] " + title + ": " + message +
                     " (headless: nobody can answer)");
        Engine::Application::Quit(1);
    }
    if (cancelText.empty()) {
        btnOffsetX1 = Sat(int64_t(winWidth) / 2 - btnWidth / 2);
        btnOffsetX2 = 0;
    } else {
        const int64_t gap = (int64_t(winWidth) - 2 * int64_t(btnWidth)) / 2;
        btnOffsetX1 = Sat(btnWidth + gap + 10);
        btnOffsetX2 = Sat(gap - 10);
    }
}

void GUIDialogWindow::Press(int result) {
    if (!isShow_ || (result != 1 && !(result == 0 && btnOffsetX2 > 0))) return;
    isShow_ = false;
    auto callback = _clickCallback;  // the callback may close this dialog
    callback(result);
}

const std::string& GUIDialogWindow::title() const {
    return _title;
}
const std::string& GUIDialogWindow::message() const {
    return _boxMessage;
}
const std::string& GUIDialogWindow::okText() const {
    return _okText;
}
const std::string& GUIDialogWindow::cancelText() const {
    return _cancelText;
}
bool GUIDialogWindow::isShow() const {
    return isShow_;
}

void GUIDialogWindow::Start() {
    int width = 1280, height = 720;
    width = Engine::Application::screenWidth();
    height = Engine::Application::screenHeight();
    windowRect = Engine::Vector4(float(width / 2 - int64_t(winWidth) / 2),
                                 float(height / 2 - int64_t(winHeight) / 2), float(winWidth),
                                 float(winHeight));
    btnOffsetY = Sat(winHeight - int64_t(float(btnHeight) * 1.6f));
    textWidth = Sat(int64_t(double(winWidth) * 0.9f));
}

void GUIDialogWindow::Update() {
    if (!isShow_ || announced_) return;
    announced_ = true;
    std::string buttons = "[" + _okText + "]";
    if (btnOffsetX2 > 0) buttons = "[" + _cancelText + "] " + buttons;
    Logger::LogWarning("[GUIDialogWindow] " + _title + ": " + _boxMessage + " " + buttons);
}

}  // namespace QVGame
