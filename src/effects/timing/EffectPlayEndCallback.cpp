/*
 * Each Call schedules its own timer; the callback is checked again when it fires, as it may have
 * been cleared meanwhile.
 */
#include "effects/timing/EffectPlayEndCallback.h"

namespace QVGame {

void EffectPlayEndCallback::Start() {
    Call();
}

void EffectPlayEndCallback::Call() {
    if (length >= 0 && callback) Invoke([this] { TryCallback(); }, length);
}

void EffectPlayEndCallback::TryCallback() {
    if (callback) callback(length);
}

}  // namespace QVGame
