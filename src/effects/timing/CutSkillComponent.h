#pragma once
// Puts a freshly started effect at a point of its timeline and sets the speed at which it
// goes on: every animator, legacy animation, particle system and delayed activation at and
// below the node (inactive ones too). The parts are gathered on the first Cut and kept;
// animators are taken out of the engine's own update and advanced by this component every
// frame. Sub-emitters follow their parents and are neither seeked nor sped up.
#include <vector>

#include "animation/Animation.h"
#include "animation/Animator.h"
#include "particles/ParticleSystem.h"
#include "scene/Component.h"

namespace QVGame {

class CutSkillComponent : public Engine::Component {
public:
    void Cut(float time, float speed);
    QV_PROPERTY int animatorCount() const;
    QV_PROPERTY int particleSystemCount() const;

protected:
    QV_HIDDEN void Update() override;

private:
    void Gather();
    std::vector<Engine::Ref<Engine::Animator>> m_animatorList;
    std::vector<Engine::Ref<Engine::Animation>> m_animationList;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particlesList;
    std::vector<Engine::ParticleSystem*> m_subEmitterSet;
    std::vector<float> m_startDelay;
    bool gathered_ = false;
};

}  // namespace QVGame
