#pragma once
// What the two animation-list components share: the name map of their entries and the
// override controller into which loaded clips go in place of their placeholders.
#include <map>
#include <optional>
#include <string>

#include "animation/Animator.h"
#include "models/animation/AnimationClipOverrides.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT AnimationList {
public:
    // A clip's name: the file name of its asset path without the extension.
    static std::string ClipName(const std::string& animPath);

    template <class Info, class List>
    static void BuildMap(const List& list, std::map<std::string, Info>& map) {
        for (const auto& entry : list) map[ClipName(entry.animPath)] = entry;
    }

    // Set-up of the override controller; both return false, as the scripts expect.
    static bool SetupOverrideCtrl(Engine::Animator* animator,
                                  Engine::AnimatorOverrideController* aoc, bool isSetup,
                                  Engine::Ref<Engine::AnimatorOverrideController>& kept,
                                  Engine::Ref<AnimationClipOverrides>& overrides);
    static bool SetupAnim(Engine::AnimationClip* clip, bool isForce,
                          Engine::AnimatorOverrideController* aoc,
                          AnimationClipOverrides* overrides);
    static bool IsHaveAnim(const std::string& name, const AnimationClipOverrides* overrides);
};

}  // namespace QVGame
