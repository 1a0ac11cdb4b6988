/*
 * Feeds a swipe recogniser from the touch events of one UI element. The constructor wires press
 * and release to the recogniser, and the setters pass their callbacks straight on to it.
 */
#include "maps/input/FingerGesture.h"

#include "host/Input.h"

namespace QVGame {

FingerGesture::FingerGesture() : core_(new FingerGestureCore()) {
    // The handlers hold a bare pointer; core_ is set only here and keeps the recogniser alive for
    // them.
    FingerGestureCore* core = core_.Raw();
    onTouchBegin.Add(UI::EventCallback([core](UI::EventContext* e) {
        // Without the capture, a release outside the element could be missed and leave the press
        // pending.
        e->CaptureTouch();
        core->PointerDown(PointerPosition());
    }));
    onTouchEnd.Add(
        UI::EventCallback([core](UI::EventContext*) { core->PointerUp(PointerPosition()); }));
}

void FingerGesture::SetMoveUpCallBack(FingerGestureCore::GestureCallBack callback) {
    core_->moveUpCallBack(std::move(callback));
}

void FingerGesture::SetMoveDownCallBack(FingerGestureCore::GestureCallBack callback) {
    core_->moveDownCallBack(std::move(callback));
}

void FingerGesture::SetMoveLeftCallBack(FingerGestureCore::GestureCallBack callback) {
    core_->moveLeftCallBack(std::move(callback));
}

void FingerGesture::SetMoveRightCallBack(FingerGestureCore::GestureCallBack callback) {
    core_->moveRightCallBack(std::move(callback));
}

FingerGestureCore* FingerGesture::core() const {
    return core_.Raw();
}

Engine::Vector2 FingerGesture::PointerPosition() {
    // GetTouch(0) is asked for only when a touch exists.
    if (Engine::Input::touchCount() == 0) return {};
    return Engine::Input::GetTouch(0).position;
}

}  // namespace QVGame
