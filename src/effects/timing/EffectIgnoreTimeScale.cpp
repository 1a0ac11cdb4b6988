/*
 * Measures the real time between updates itself and simulates the particle systems by that amount.
 */
#include "effects/timing/EffectIgnoreTimeScale.h"

#include "scene/Node.h"
#include "scene/Time.h"

namespace QVGame {

float EffectIgnoreTimeScale::lastDeltaTime() const {
    return m_deltaTime;
}

void EffectIgnoreTimeScale::Awake() {
    m_allPS.clear();
    // The list is taken once and covers only parts that are active at that moment.
    for (auto& c : node()->GetComponentsInChildren(Engine::TypeOf<Engine::ParticleSystem>(), false))
        m_allPS.emplace_back(static_cast<Engine::ParticleSystem*>(c.Get()));
}

void EffectIgnoreTimeScale::OnEnable() {
    // Without this, enabling after 10 disabled seconds would simulate all 10 in one step.
    m_timeAtLastFrame = Engine::Time::realtimeSinceStartup();
}

void EffectIgnoreTimeScale::Update() {
    float now = Engine::Time::realtimeSinceStartup();
    m_deltaTime = now - m_timeAtLastFrame;
    m_timeAtLastFrame = now;
    for (auto& ps : m_allPS) {
        if (!ps) continue;
        // Continues from the current state without a restart; child systems are stepped through
        // their own entries.
        ps->Simulate(m_deltaTime, false, false);
        ps->Play(false);
    }
}

}  // namespace QVGame
