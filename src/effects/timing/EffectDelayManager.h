#pragma once
// Counts the pending EffectDelayCut delays by the game's frame time times each one's speed,
// and shows the nodes that are due. One for the process, on a node of its own that survives
// scene loads, made on first use; once it is destroyed (the application quits) there is none.
#include <deque>
#include <vector>

#include "effects/timing/EffectDelayCut.h"

namespace QVGame {

class EffectDelayManager : public Engine::Component {
public:
    static EffectDelayManager* GetInstance();

    // Registers the cut (from 0 at speed 1) and hides its node; a registered one is left.
    void InvokeDelay(EffectDelayCut* cut);
    void CancelDelay(EffectDelayCut* cut);
    void PollDelay();
    void PollFinish();
    QV_PROPERTY int pendingCount() const;

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    std::vector<Engine::Ref<EffectDelayCut>> m_delaySet;
    std::deque<Engine::Ref<EffectDelayCut>> m_delayFinish;
};

}  // namespace QVGame
