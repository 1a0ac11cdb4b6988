#pragma once
// The (placeholder clip, override clip) pairs of an override controller, with access by the
// placeholder's name: the first pair whose placeholder has exactly that name.
#include <string>
#include <vector>

#include "animation/AnimatorController.h"

namespace QVGame {

class AnimationClipOverrides : public Engine::RefCounted {
public:
    explicit AnimationClipOverrides(int capacity);

    std::vector<Engine::AnimationClipPair> pairs;

    QV_PROPERTY int Count() const;
    // The override of that placeholder; none without such a pair or override.
    Engine::AnimationClip* Get(const std::string& name) const;
    // Replaces the override of that placeholder; nothing without such a pair.
    void Set(const std::string& name, Engine::AnimationClip* clip);
};

}  // namespace QVGame
