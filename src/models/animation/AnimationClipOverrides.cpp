/*
 * Finds override clips by a linear search on the placeholder's name; pairs without a placeholder
 * are skipped.
 */
#include "models/animation/AnimationClipOverrides.h"

#include <algorithm>

namespace QVGame {

AnimationClipOverrides::AnimationClipOverrides(int capacity) {
    // Just a reservation, clamped to 0..4096: -5 reserves nothing and 5000 reserves 4096, yet the
    // list may grow beyond that.
    pairs.reserve(size_t(std::clamp(capacity, 0, 4096)));
}

int AnimationClipOverrides::Count() const {
    return int(pairs.size());
}

Engine::AnimationClip* AnimationClipOverrides::Get(const std::string& name) const {
    for (const auto& p : pairs)
        if (p.originalClip && p.originalClip->name() == name) return p.overrideClip.Raw();
    return nullptr;
}

void AnimationClipOverrides::Set(const std::string& name, Engine::AnimationClip* clip) {
    for (auto& p : pairs)
        if (p.originalClip && p.originalClip->name() == name) {
            p.overrideClip = Engine::Ref<Engine::AnimationClip>(clip);
            return;
        }
}

}  // namespace QVGame
