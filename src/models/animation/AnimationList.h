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
    // The entry of a clip name; none for an empty name, no map or no such entry.
    template <class Info>
    static std::optional<Info> Find(const std::map<std::string, Info>* map,
                                    const std::string& name) {
        if (name.empty() || !map) return std::nullopt;
        auto found = map->find(name);
        return found == map->end() ? std::nullopt : std::optional<Info>(found->second);
    }
    template <class Info>
    static std::optional<std::string> Path(const std::optional<Info>& info) {
        return info ? std::optional<std::string>(info->animPath) : std::nullopt;
    }
    template <class Info>
    static std::optional<std::string> PackPath(const std::optional<Info>& info) {
        return info ? std::optional<std::string>(info->abPath) : std::nullopt;
    }
    template <class Info>
    static float Length(const std::optional<Info>& info) {
        return info ? info->clipLength : 0;
    }
    // A new override controller of the controller, set up by the list; none for none.
    template <class List>
    static Engine::AnimatorOverrideController* SetupCtrl(
        List& list, Engine::RuntimeAnimatorController* controller, bool isSetup) {
        if (!controller) return nullptr;
        Engine::Ref<Engine::AnimatorOverrideController> aoc(
            new Engine::AnimatorOverrideController(controller));
        list.SetupOverrideCtrl(aoc.Raw(), isSetup);  // the list keeps it
        return aoc.Raw();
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
