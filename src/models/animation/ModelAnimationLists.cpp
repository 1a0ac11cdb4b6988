/*
 * Answers look-ups by clip name and sets up clip overrides for two components that differ in where
 * their list is stored. Each class keeps its own state and passes it to the shared AnimationList
 * helpers, so a change to a helper affects both. The path, bundle and length getters go through
 * GetAnimInfos, which has GetAnimMap build the map on first use. Clip replacement leaves the map
 * alone and works on the animator found in Awake, the override controller and the clip overrides.
 */
#include "models/animation/AnimationList.h"
#include "models/animation/ModelAnimationList.h"
#include "models/animation/ModelAnimationListNew.h"
#include "scene/Node.h"

namespace QVGame {

ModelAnimationListNewObj::ModelAnimationListNewObj() = default;

// ---- on the component ----------------------------------------------------------------------

void ModelAnimationList::Awake() {
    // SetupOverrideCtrl passes this animator on, so Awake has to run first for it to have one.
    m_animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
}

// Each call returns a copy of the whole map, so a caller with many names to look up should keep
// the result.
std::optional<std::map<std::string, ModelAnimationList::AnimationInfos>>
ModelAnimationList::GetAnimMap() {
    if (m_animsMap) return m_animsMap;
    // An empty list leaves m_animsMap unset, so a list filled later is still picked up by the next
    // call.
    if (animsList.empty()) return std::nullopt;
    m_animsMap.emplace();
    AnimationList::BuildMap(animsList, *m_animsMap);
    return m_animsMap;
}

std::optional<ModelAnimationList::AnimationInfos> ModelAnimationList::GetAnimInfos(
    const std::string& name) {
    // GetAnimMap is called to build the map and to tell whether there is one. The pointer is taken
    // from the member, because the returned copy is gone when the statement ends.
    return AnimationList::Find(GetAnimMap() ? &*m_animsMap : nullptr, name);
}

std::optional<std::string> ModelAnimationList::GetAnimPath(const std::string& name) {
    return AnimationList::Path(GetAnimInfos(name));
}

std::optional<std::string> ModelAnimationList::GetAnimPackPath(const std::string& name) {
    return AnimationList::PackPath(GetAnimInfos(name));
}

float ModelAnimationList::GetAnimLength(const std::string& name) {
    return AnimationList::Length(GetAnimInfos(name));
}

// Goes by the clip overrides and not by animsList: being listed does not count by itself, and no
// map is built, which lets the method be const.
bool ModelAnimationList::isHaveAnim(const std::string& name) const {
    return AnimationList::IsHaveAnim(name, m_clipOverrides.Raw());
}

Engine::AnimatorOverrideController* ModelAnimationList::SetupCtrl(
    Engine::RuntimeAnimatorController* controller, bool isSetup) {
    return AnimationList::SetupCtrl(*this, controller, isSetup);
}

bool ModelAnimationList::SetupOverrideCtrl(Engine::AnimatorOverrideController* aoc, bool isSetup) {
    return AnimationList::SetupOverrideCtrl(m_animator.Raw(), aoc, isSetup,
                                            m_animatorOverrideController, m_clipOverrides);
}

// Takes the controller and overrides that SetupOverrideCtrl is also given, so that set-up belongs
// before the first clip.
bool ModelAnimationList::SetupAnim(Engine::AnimationClip* clip, bool isForce) {
    return AnimationList::SetupAnim(clip, isForce, m_animatorOverrideController.Raw(),
                                    m_clipOverrides.Raw());
}

// ---- in a data asset -----------------------------------------------------------------------

void ModelAnimationListNew::Awake() {
    m_animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
}

std::map<std::string, ModelAnimationListNew::Info> ModelAnimationListNew::GetAnimMap() {
    if (animsMap) return *animsMap;
    animsMap.emplace();
    // The map already exists at this point, so a missing asset or an empty list is remembered as
    // an empty map and infoObj is not looked at again.
    if (infoObj && !infoObj->animsList.empty())
        AnimationList::BuildMap(infoObj->animsList, *animsMap);
    return *animsMap;
}

std::optional<ModelAnimationListNew::Info> ModelAnimationListNew::GetAnimInfos(
    const std::string& name) {
    // The comma runs GetAnimMap for its side effect and drops the copy. Afterwards animsMap is set
    // in every case, so no null case is needed here.
    return AnimationList::Find((GetAnimMap(), &*animsMap), name);
}

std::optional<std::string> ModelAnimationListNew::GetAnimPath(const std::string& name) {
    return AnimationList::Path(GetAnimInfos(name));
}

std::optional<std::string> ModelAnimationListNew::GetAnimPackPath(const std::string& name) {
    return AnimationList::PackPath(GetAnimInfos(name));
}

float ModelAnimationListNew::GetAnimLength(const std::string& name) {
    return AnimationList::Length(GetAnimInfos(name));
}

bool ModelAnimationListNew::isHaveAnim(const std::string& name) const {
    return AnimationList::IsHaveAnim(name, m_clipOverrides.Raw());
}

Engine::AnimatorOverrideController* ModelAnimationListNew::SetupCtrl(
    Engine::RuntimeAnimatorController* controller, bool isSetup) {
    return AnimationList::SetupCtrl(*this, controller, isSetup);
}

bool ModelAnimationListNew::SetupOverrideCtrl(Engine::AnimatorOverrideController* aoc,
                                              bool isSetup) {
    return AnimationList::SetupOverrideCtrl(m_animator.Raw(), aoc, isSetup,
                                            m_animatorOverrideController, m_clipOverrides);
}

bool ModelAnimationListNew::SetupAnim(Engine::AnimationClip* clip, bool isForce) {
    return AnimationList::SetupAnim(clip, isForce, m_animatorOverrideController.Raw(),
                                    m_clipOverrides.Raw());
}

}  // namespace QVGame
