/*
 * Derives clip names from asset paths and puts loaded clips into an override controller.
 * SetupOverrideCtrl creates the pair list that SetupAnim requires, so it has to come first.
 */
#include "models/animation/AnimationList.h"

namespace QVGame {

std::string AnimationList::ClipName(const std::string& animPath) {
    // Cutting the folders first keeps a dot in a folder name from passing for the extension:
    // "a.b/run" gives "run", and "x/run.fast.anim" gives "run.fast".
    const size_t slash = animPath.find_last_of("/\\");
    std::string file = slash == std::string::npos ? animPath : animPath.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

bool AnimationList::SetupOverrideCtrl(Engine::Animator* animator,
                                      Engine::AnimatorOverrideController* aoc, bool isSetup,
                                      Engine::Ref<Engine::AnimatorOverrideController>& kept,
                                      Engine::Ref<AnimationClipOverrides>& overrides) {
    if (!aoc) return false;
    kept = Engine::Ref<Engine::AnimatorOverrideController>(aoc);
    overrides =
        Engine::Ref<AnimationClipOverrides>(new AnimationClipOverrides(aoc->overridesCount()));
    overrides->pairs = aoc->GetOverrides();
    if (isSetup && Engine::Object::IsValid(animator)) animator->runtimeAnimatorController(aoc);
    return false;
}

bool AnimationList::SetupAnim(Engine::AnimationClip* clip, bool isForce,
                              Engine::AnimatorOverrideController* aoc,
                              AnimationClipOverrides* overrides) {
    if (!clip || !aoc || !overrides) return false;
    if (overrides->Get(clip->name()) && !isForce) return false;
    // The pairs are read afresh so that writing them back keeps the controller's current overrides
    // and changes just this one. Without a placeholder of the clip's name, Set changes nothing.
    overrides->pairs = aoc->GetOverrides();
    overrides->Set(clip->name(), clip);
    aoc->ApplyOverrides(overrides->pairs);
    return false;
}

bool AnimationList::IsHaveAnim(const std::string& name, const AnimationClipOverrides* overrides) {
    return !name.empty() && overrides && overrides->Get(name) != nullptr;
}

}  // namespace QVGame
