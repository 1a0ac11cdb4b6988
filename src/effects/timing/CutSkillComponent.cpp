/*
 * Cut brings each kind of part to the given time in its own way, then sets its speed; Update
 * afterwards drives the animators by hand. Gather fills the lists once, and m_startDelay runs
 * parallel to m_particlesList. Until the first Cut nothing is touched and the engine drives the
 * parts as usual.
 */
#include "effects/timing/CutSkillComponent.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "effects/timing/EffectDelay.h"
#include "effects/timing/EffectDelayCut.h"
#include "scene/Node.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

template <class T>
std::vector<Engine::Ref<T>> Below(Engine::Node* node) {
    std::vector<Engine::Ref<T>> out;
    for (auto& c : node->GetComponentsInChildren(Engine::TypeOf<T>(), true))
        if (auto* t = dynamic_cast<T*>(c.Get())) out.emplace_back(t);
    return out;
}

}  // namespace

int CutSkillComponent::animatorCount() const {
    return int(m_animatorList.size());
}

int CutSkillComponent::particleSystemCount() const {
    return int(m_particlesList.size());
}

void CutSkillComponent::Gather() {
    gathered_ = true;
    m_animatorList = Below<Engine::Animator>(node());
    m_animationList = Below<Engine::Animation>(node());
    m_particlesList = Below<Engine::ParticleSystem>(node());
    for (auto& ps : m_particlesList) {
        // Keeps the delay as authored, because Cut overwrites startDelay and a later Cut must
        // compute from the original value.
        m_startDelay.push_back(ps->startDelay);
        if (!ps->subEmittersEnabled) continue;
        for (auto& s : ps->subEmitters)
            if (s.system) m_subEmitterSet.push_back(s.system.Get());
    }
}

void CutSkillComponent::Cut(float time, float speed) {
    if (!gathered_) Gather();
    // Parts destroyed since the first cut are passed over.
    for (auto& a : m_animatorList) {
        if (!a) continue;
        // A disabled animator is no longer advanced by the engine, so Update below does not
        // advance it twice. The jump to the time comes before the new speed is set.
        a->enabled(false);
        a->Update(time);
        a->speed(speed);
    }
    for (auto& anim : m_animationList) {
        if (!anim || !anim->clip) continue;
        if (auto* state = anim->GetState(anim->clip->name())) {
            state->time = time;
            state->speed = speed;
        }
    }
    // Speeds within about 0.1 of 1 count as normal and leave the delays alone: 1.05 changes
    // nothing here, 1.5 does.
    if (std::fabs(speed - 1) > 0.1f) {
        if (!Below<EffectDelay>(node()).empty())
            qv::LogError(
                "截图告诉美术，带有EffectDelay的特效不支持加速和切帧 ：,请换用EffectDelayCut" +
                node()->name());
        for (auto& cut : Below<EffectDelayCut>(node())) {
            cut->curTime = time;
            cut->curSpeed = speed;
        }
    }
    for (size_t i = 0; i < m_particlesList.size(); ++i) {
        Engine::ParticleSystem* ps = m_particlesList[i].Get();
        if (!ps ||
            std::find(m_subEmitterSet.begin(), m_subEmitterSet.end(), ps) != m_subEmitterSet.end())
            continue;
        float d = m_startDelay[i];
        // With a delay of 0.5, a cut at 0.2 leaves 0.3 to wait, while a cut at 2 drops the delay
        // and simulates 1.5 seconds from a restart. Child systems are left out of the call because
        // they have their own entries in the list.
        if (d >= time) {
            ps->startDelay = d - time;
        } else if (d < time) {
            ps->startDelay = 0;
            ps->Simulate(time - d, false, true);
        }
        ps->simulationSpeed = speed;
        ps->Play(false);
    }
}

void CutSkillComponent::Update() {
    // Before the first Cut the animators are still the engine's to advance.
    if (!gathered_) return;
    float dt = Engine::Time::deltaTime();
    for (auto& a : m_animatorList)
        if (a) a->Update(dt);
}

}  // namespace QVGame
