/*
 * Compares a press point with its release point and runs the callback for the direction moved.
 * PointerDown stores the start, and PointerUp consumes it, measures the movement and picks one of
 * four callbacks.
 */
#include "maps/input/FingerGestureCore.h"

#include <cmath>

#include "scene/Application.h"

namespace QVGame {

// On a screen 1000 pixels wide the threshold is 50 pixels.
FingerGestureCore::FingerGestureCore()
    : m_sensitivity(0.05f * float(Engine::Application::screenWidth())) {}

FingerGestureCore::GestureCallBack FingerGestureCore::moveUpCallBack() const {
    return m_up;
}
void FingerGestureCore::moveUpCallBack(GestureCallBack value) {
    m_up = std::move(value);
}
FingerGestureCore::GestureCallBack FingerGestureCore::moveDownCallBack() const {
    return m_down;
}
void FingerGestureCore::moveDownCallBack(GestureCallBack value) {
    m_down = std::move(value);
}
FingerGestureCore::GestureCallBack FingerGestureCore::moveLeftCallBack() const {
    return m_left;
}
void FingerGestureCore::moveLeftCallBack(GestureCallBack value) {
    m_left = std::move(value);
}
FingerGestureCore::GestureCallBack FingerGestureCore::moveRightCallBack() const {
    return m_right;
}
void FingerGestureCore::moveRightCallBack(GestureCallBack value) {
    m_right = std::move(value);
}

void FingerGestureCore::PointerDown(const Engine::Vector2& point) {
    m_begin = true;
    m_beginX = point.x;
    m_beginY = point.y;
}

bool FingerGestureCore::PointerUp(const Engine::Vector2& point) {
    if (!m_begin) return false;
    // Cleared before the callback runs, so a second release is ignored and the callback may start
    // a new press.
    m_begin = false;
    m_currentX = point.x;
    m_currentY = point.y;
    m_segmentX = m_currentX - m_beginX;
    m_segmentY = m_currentY - m_beginY;
    // Squared lengths avoid a square root. A movement of exactly the threshold is not a swipe.
    if (!(m_segmentX * m_segmentX + m_segmentY * m_segmentY > m_sensitivity * m_sensitivity))
        return false;
    GestureCallBack callback;
    // With a threshold of 50, a movement of (60, -40) passes, as 5200 > 2500, and goes right; (40,
    // 40) also passes and, as a tie, goes up.
    if (std::fabs(m_segmentX) > std::fabs(m_segmentY)) {
        m_segmentY = 0;
        callback = m_segmentX > 0 ? m_right : m_left;
    } else {
        m_segmentX = 0;
        callback = m_segmentY > 0 ? m_up : m_down;
    }
    // Runs a local copy, so the callback may replace its own property. A swipe with no callback
    // still returns true.
    if (callback) callback();
    return true;
}

}  // namespace QVGame
