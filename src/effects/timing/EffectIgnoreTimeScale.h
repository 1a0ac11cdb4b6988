#pragma once
// Steps its particle systems by real time every frame, so that they play on while the game's
// time scale is 0 or slowed. The clock starts at each enabling: the first step after an
// enable covers only the real time since then.
#include <vector>

#include "particles/ParticleSystem.h"
#include "scene/Component.h"

namespace QVGame {

class EffectIgnoreTimeScale : public Engine::Component {
public:
    QV_PROPERTY float lastDeltaTime() const;

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Update() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_allPS;
    float m_deltaTime = 0;
    float m_timeAtLastFrame = 0;
};

}  // namespace QVGame
