#pragma once
#include "base/Annotate.h"

namespace Engine {

// The frame clock. Scaled time stops with a time scale of 0; real time never does.
class Time {
public:
    QV_PROPERTY static float deltaTime();
    QV_PROPERTY static float unscaledDeltaTime();
    QV_PROPERTY static float time();
    QV_PROPERTY static float unscaledTime();
    QV_PROPERTY static float realtimeSinceStartup();
    QV_PROPERTY static int frameCount();
    QV_PROPERTY static float timeScale();
    QV_PROPERTY static void timeScale(float value);
    QV_PROPERTY static float fixedDeltaTime();
    QV_PROPERTY static void fixedDeltaTime(float value);

    // Called by the frame loop with the real seconds since the previous frame.
    QV_HIDDEN static void BeginFrame(float realDelta);
    QV_HIDDEN static void Reset();
};

}  // namespace Engine
