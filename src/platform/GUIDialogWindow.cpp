#include "platform/GUIDialogWindow.h"

#include "base/Log.h"
#include "scene/Application.h"

#include <algorithm>
#include <cstdint>

#include "core/Logger.h"
#include "scene/Node.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "ui/Text.h"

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
    DropWindow();  // shown again: drawn anew with the new texts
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
    DropWindow();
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
    fontStyle.fontSize = 24;
    fontStyle.textColor = {1, 1, 1, 1};
    fontStyle.fixedWidth = Sat(int64_t(double(winWidth) * 0.9f));
    fontStyle.wordWrap = true;
}

UI::Panel* GUIDialogWindow::window() const {
    return window_.Get();
}

void GUIDialogWindow::BuildWindow() {
    UI::Root* root = UI::Stage::instance()->root();
    // The window's rectangle is in screen pixels, the UI's in its own units.
    const float s = std::max(root->contentScaleFactor(), 0.0001f);
    window_ = new UI::Panel();
    window_->name("GUIDialogWindow");
    window_->opaque(true);
    window_->sortingOrder(INT32_MAX);
    window_->SetPosition(windowRect.x / s, windowRect.y / s);
    window_->SetSize(float(winWidth) / s, float(winHeight) / s);
    auto* back = new UI::Image();
    back->texture(UI::UiTexture::Empty());
    back->color({0.12f, 0.13f, 0.16f, 0.96f});
    back->SetSize(window_->width(), window_->height());
    window_->AddChild(back);
    auto* title = new UI::Text();
    title->autoSize(false);
    title->fontSize(int(20 / s));
    title->align(1);
    title->text(_title);
    title->SetPosition(0, 8 / s);
    title->SetSize(window_->width(), 28 / s);
    window_->AddChild(title);
    auto* message = new UI::Text();
    message->fontSize(int(float(fontStyle.fontSize) / s));
    message->color(fontStyle.textColor);
    message->wordWrap(fontStyle.wordWrap);
    message->SetSize(float(fontStyle.fixedWidth) / s, 0);
    message->text(_boxMessage);
    message->SetPosition((float(winWidth - fontStyle.fixedWidth) / 2) / s, 44 / s);
    window_->AddChild(message);
    Engine::Ref<GUIDialogWindow> self(this);
    auto button = [&](const std::string& text, int x, int result) {
        auto* b = new UI::Button();
        b->name(result ? "ok" : "cancel");
        b->SetPosition(float(x) / s, float(btnOffsetY) / s);
        b->SetSize(float(btnWidth) / s, float(btnHeight) / s);
        b->titleText()->fontSize(int(22 / s));
        b->title(text);
        b->onClick.Add([self, result](UI::EventContext*) { self->Press(result); });
        window_->AddChild(b);
    };
    if (btnOffsetX2 > 0) button(_cancelText, btnOffsetX2, 0);
    button(_okText, btnOffsetX1, 1);
    root->AddChild(window_.Raw());
}

void GUIDialogWindow::DropWindow() {
    if (window_) window_->Dispose();
    window_ = nullptr;
}

void GUIDialogWindow::OnDestroyed() {
    DropWindow();
}

void GUIDialogWindow::Update() {
    if (!isShow_) {
        DropWindow();
        return;
    }
    if (!window_) BuildWindow();
    if (announced_) return;
    announced_ = true;
    std::string buttons = "[" + _okText + "]";
    if (btnOffsetX2 > 0) buttons = "[" + _cancelText + "] " + buttons;
    Logger::LogWarning("[GUIDialogWindow] " + _title + ": " + _boxMessage + " " + buttons);
}

}  // namespace QVGame
