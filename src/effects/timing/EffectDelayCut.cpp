/*
 * Registers at each enable, where the manager ignores a cut it already holds, and withdraws at
 * destruction so that no entry is left behind.
 */
#include "effects/timing/EffectDelayCut.h"

#include "effects/timing/EffectDelayManager.h"

namespace QVGame {

void EffectDelayCut::OnEnable() {
    if (auto* manager = EffectDelayManager::GetInstance()) manager->InvokeDelay(this);
}

void EffectDelayCut::OnDestroyed() {
    if (auto* manager = EffectDelayManager::GetInstance()) manager->CancelDelay(this);
}

}  // namespace QVGame
