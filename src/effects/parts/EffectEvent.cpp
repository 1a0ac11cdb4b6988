/*
 * Hands the string on unchanged and drops it while no callback is set.
 */
#include "effects/parts/EffectEvent.h"

namespace QVGame {

void EffectEvent::Dispatch(const std::string& value) {
    if (callback) callback(value);
}

}  // namespace QVGame
