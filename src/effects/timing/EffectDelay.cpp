/*
 * OnEnable hides the node and schedules DelayFunc, which shows it again.
 */
#include "effects/timing/EffectDelay.h"

#include "scene/Node.h"

namespace QVGame {

void EffectDelay::OnEnable() {
    if (isEnabling) return;
    node()->SetActive(false);
    pending_ = Invoke([this] { DelayFunc(); }, delayTime);
    isEnabling = true;
}

void EffectDelay::DelayFunc() {
    // isEnabling must still be true here: the enable this causes would otherwise hide the node
    // again.
    node()->SetActive(true);
    if (!isEnabling) return;
    if (pending_ >= 0) CancelInvoke(pending_);
    pending_ = -1;
    isEnabling = false;
}

}  // namespace QVGame
