#pragma once
// Holds what EffectUtil.PauseEffect froze on its node: a particle system's playback time and
// an animator's speed. Destroying it (EffectUtil.ResumeEffect) restores both.
#include "animation/Animator.h"
#include "particles/ParticleSystem.h"
#include "scene/Component.h"

namespace QVGame {

class EffectPauseRecorder : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> ps;
    Engine::Ref<Engine::Animator> animator;

    // Records and pauses what the recorder holds. An animator it already paused keeps the
    // speed recorded then.
    void Init();
    QV_PROPERTY float pastTime() const;
    QV_PROPERTY float recordedSpeed() const;
    // A recorder of the same node that replaces this one, already waiting to be destroyed,
    // when an effect is paused again in the frame it was resumed.
    QV_HIDDEN void HandOver(EffectPauseRecorder* next);

protected:
    QV_HIDDEN void OnDestroyed() override;

private:
    float m_pastTime = 0;
    float m_speed = 0;
    Engine::Ref<Engine::Animator> paused_;
    bool handedOver_ = false;
};

}  // namespace QVGame
