/*
 * Init freezes the parts and OnDestroyed sets them going again, unless HandOver has passed that
 * duty to another recorder.
 */
#include "effects/timing/EffectPauseRecorder.h"

namespace QVGame {

float EffectPauseRecorder::pastTime() const {
    return m_pastTime;
}

float EffectPauseRecorder::recordedSpeed() const {
    return m_speed;
}

void EffectPauseRecorder::Init() {
    if (ps) {
        m_pastTime = ps->time();
        ps->Pause(true);
    }
    if (animator) {
        // A second Init would read the speed 0 set below and lose the real one.
        if (paused_.Raw() != animator.Raw()) {
            m_speed = animator->speed();
            paused_ = animator;
        }
        animator->speed(0);
    }
}

void EffectPauseRecorder::HandOver(EffectPauseRecorder* next) {
    if (!next || next == this) return;
    next->ps = ps;
    next->animator = animator;
    next->m_pastTime = m_pastTime;
    next->m_speed = m_speed;
    next->paused_ = paused_;
    // From here on this recorder's destruction restores nothing, so the parts stay frozen under
    // the next one.
    handedOver_ = true;
}

void EffectPauseRecorder::OnDestroyed() {
    if (handedOver_) return;
    if (animator) animator->speed(m_speed);
    if (ps) {
        ps->Play(true);
        ps->time(m_pastTime);
    }
}

}  // namespace QVGame
