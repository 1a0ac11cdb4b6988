#pragma once
// The one modal dialog of a desktop build: a title, a message and one or two buttons, whose
// press reports 1 (OK) or 0 (cancel) and hides the window. One dialog lives at a time; showing
// again reuses it with its first rectangle. It is drawn by the UI above everything else and
// logged when it appears; a headless client has nobody to press it and quits with the failure
// status instead. Press answers it as a click does. Main thread.
#include <string>

#include "base/Callback.h"
#include "base/Maths.h"
#include "scene/Component.h"
#include "ui/Panel.h"

namespace QVGame {

class GUIDialogWindow : public Engine::Component {
public:
    using ClickCallback = Engine::Callback<void(int)>;

    // The window: x, y, width, height in pixels, set on the first frame (centred).
    Engine::Vector4 windowRect;
    int btnOffsetX1 = 0, btnOffsetX2 = 0, btnOffsetY = 0;
    int btnWidth = 120, btnHeight = 60, winWidth = 420, winHeight = 240;
    // The message's text style, set on the first frame: 24 pixels, white, word-wrapped at 90%
    // of the window's width.
    struct FontStyle {
        int fontSize = 24;
        Engine::Color textColor{1, 1, 1, 1};
        int fixedWidth = 0;
        bool wordWrap = true;
    };
    FontStyle fontStyle;

    GUIDialogWindow();
    ~GUIDialogWindow() override;

    QV_PROPERTY static GUIDialogWindow* dialogWindow();
    // Creates the dialog on a node of its own when none is live, then shows it.
    static void ShowDialog(const std::string& title, const std::string& message,
                           const std::string& okText, const std::string& cancelText,
                           const ClickCallback& callBack);
    // Destroys the live dialog's component (its node stays).
    static void CloseDialog();

    // Without a cancel text only the OK button is placed, centred.
    void ShowWindow(const std::string& title, const std::string& message, const std::string& okText,
                    const std::string& cancelText, const ClickCallback& callBack);
    // A press of OK (1) or cancel (0); nothing while hidden or for a button not shown.
    void Press(int result);

    QV_PROPERTY const std::string& title() const;
    QV_PROPERTY const std::string& message() const;
    QV_PROPERTY const std::string& okText() const;
    QV_PROPERTY const std::string& cancelText() const;
    QV_PROPERTY bool isShow() const;

    // The drawn window while shown, or none.
    QV_PROPERTY UI::Panel* window() const;

    QV_HIDDEN void Start() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    std::string _title, _boxMessage, _okText, _cancelText;
    ClickCallback _clickCallback;
    bool isShow_ = false;
    bool announced_ = false;
    Engine::Ref<UI::Panel> window_;
    void BuildWindow();
    void DropWindow();
};

}  // namespace QVGame
