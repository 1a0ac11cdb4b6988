#pragma once
// A swipe recogniser: a press, then a release more than 5% of the screen width away (measured
// when the recogniser is made) is a swipe along its dominant axis, ties going to the vertical.
// Screen points are pixels from the bottom left.
#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Maths.h"
#include "base/Ref.h"

namespace QVGame {

class FingerGestureCore : public Engine::RefCounted {
public:
    using GestureCallBack = Engine::Callback<void()>;

    FingerGestureCore();

    QV_PROPERTY GestureCallBack moveUpCallBack() const;
    QV_PROPERTY void moveUpCallBack(GestureCallBack value);
    QV_PROPERTY GestureCallBack moveDownCallBack() const;
    QV_PROPERTY void moveDownCallBack(GestureCallBack value);
    QV_PROPERTY GestureCallBack moveLeftCallBack() const;
    QV_PROPERTY void moveLeftCallBack(GestureCallBack value);
    QV_PROPERTY GestureCallBack moveRightCallBack() const;
    QV_PROPERTY void moveRightCallBack(GestureCallBack value);

    // A press pending at the point; a later press replaces it.
    void PointerDown(const Engine::Vector2& point);
    // Ends the pending press: true when it was a swipe (its callback, if any, has run), false
    // with no pending press or a movement that is too short.
    bool PointerUp(const Engine::Vector2& point);

private:
    GestureCallBack m_up, m_down, m_left, m_right;
    float m_sensitivity = 0;
    bool m_begin = false;
    float m_beginX = 0, m_beginY = 0;
    float m_currentX = 0, m_currentY = 0;
    float m_segmentX = 0, m_segmentY = 0;
};

}  // namespace QVGame
