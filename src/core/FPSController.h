#pragma once
// Holds the client to a target frame time by sleeping the main thread at the end of each frame
// for what is left of the budget. The work of a frame is measured from its latest physics step,
// times a correction factor (at least 1) that grows after frames that ran long and shrinks
// after the others. Disabled, it neither sleeps nor adapts. Main thread only.
#include "base/Annotate.h"
#include "scene/Component.h"

namespace QVGame {

class FPSController : public Engine::Component {
public:
    // Seconds; about 30 frames a second.
    float frameDuration = 0.033334f;

    QV_HIDDEN float timeReckon() const;

protected:
    void Start() override;
    void FixedUpdate() override;
    // Real time since start-up, and the sleep itself: a test replaces both.
    virtual float Now() const;
    virtual void Sleep(int milliseconds);

private:
    Engine::Routine LimitEachFrame();
    void Limit();

    float m_timeReckon = 1.05f;
    float m_startTime = 0;
    float m_lastTime = 0;
};

}  // namespace QVGame
