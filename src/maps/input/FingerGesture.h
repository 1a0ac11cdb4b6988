#pragma once
// An invisible UI element that recognises swipes made on it: presses and releases reach its own
// recogniser with the current pointer position (pixels from the bottom left), not the UI's
// position of the event. It draws nothing but takes touches over its rectangle, and keeps a
// touch that began on it until the release, wherever that happens.
#include "maps/input/FingerGestureCore.h"
#include "ui/Element.h"

namespace QVGame {

class FingerGesture : public UI::Element {
public:
    FingerGesture();

    void SetMoveUpCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveDownCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveLeftCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveRightCallBack(FingerGestureCore::GestureCallBack callback);
    QV_PROPERTY FingerGestureCore* core() const;

    // The engine's pointer: the first touch (the mouse is finger 0), or the origin with none.
    static Engine::Vector2 PointerPosition();

private:
    Engine::Ref<FingerGestureCore> core_;
};

}  // namespace QVGame
