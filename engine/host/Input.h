#pragma once
// Touches as the frame sees them. The frame's input step turns what arrived since the last
// frame into the touch list: a touch that ended or was cancelled in the last frame is gone, one
// that began or moved and did not move again is stationary. Window events come from SDL (the
// left mouse button is finger 0, touch-screen fingers take the ids after it); InjectTouch
// queues the same events without a window. Positions are pixels from the bottom left.
// Main thread only.
#include <vector>

#include "base/Annotate.h"
#include "base/Maths.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    QV_PROPERTY static int touchCount();
    // Touches by index in the order their fingers first went down; out of range raises.
    static Touch GetTouch(int index);
    // Applied at the next frame's input step, in the order given. Began on a finger that is
    // down, or another phase on a finger that is not, is ignored.
    static void InjectTouch(int fingerId, TouchPhase phase, const Vector2& position);
    // Forgets every touch and queued event.
    static void ResetTouches();

    // The frame's input step (installed on first use of this class).
    QV_HIDDEN static void Update();
};

}  // namespace Engine
