#include "models/animation/AnimationList.h"
#include "models/animation/ModelAnimationList.h"
#include "models/animation/ModelAnimationListNew.h"
#include "scene/Node.h"

namespace QVGame {

ModelAnimationListNewObj::ModelAnimationListNewObj() = default;

// ---- on the component ----------------------------------------------------------------------

void ModelAnimationList::Awake() {
    m_animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
}

std::optional<std::map<std::string, ModelAnimationList::AnimationInfos>>
ModelAnimationList::GetAnimMap() {
    if (m_animsMap) return m_animsMap;
    if (animsList.empty()) return std::nullopt;
    m_animsMap.emplace();
    AnimationList::BuildMap(animsList, *m_animsMap);
    return m_animsMap;
}

std::optional<ModelAnimationList::AnimationInfos> ModelAnimationList::GetAnimInfos(
    const std::string& name) {
    if (name.empty() || !GetAnimMap()) return std::nullopt;
    auto found = m_animsMap->find(name);
    if (found == m_animsMap->end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ModelAnimationList::GetAnimPath(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? std::optional<std::string>(info->animPath) : std::nullopt;
}

std::optional<std::string> ModelAnimationList::GetAnimPackPath(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? std::optional<std::string>(info->abPath) : std::nullopt;
}

float ModelAnimationList::GetAnimLength(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? info->clipLength : 0;
}

bool ModelAnimationList::isHaveAnim(const std::string& name) const {
    return AnimationList::IsHaveAnim(name, m_clipOverrides.Raw());
}

Engine::AnimatorOverrideController* ModelAnimationList::SetupCtrl(
    Engine::RuntimeAnimatorController* controller, bool isSetup) {
    if (!controller) return nullptr;
    Engine::Ref<Engine::AnimatorOverrideController> aoc(
        new Engine::AnimatorOverrideController(controller));
    SetupOverrideCtrl(aoc.Raw(), isSetup);
    return aoc.Raw();
}

bool ModelAnimationList::SetupOverrideCtrl(Engine::AnimatorOverrideController* aoc, bool isSetup) {
    return AnimationList::SetupOverrideCtrl(m_animator.Raw(), aoc, isSetup,
                                            m_animatorOverrideController, m_clipOverrides);
}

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
    if (infoObj && !infoObj->animsList.empty())
        AnimationList::BuildMap(infoObj->animsList, *animsMap);
    return *animsMap;
}

std::optional<ModelAnimationListNew::Info> ModelAnimationListNew::GetAnimInfos(
    const std::string& name) {
    if (name.empty()) return std::nullopt;
    GetAnimMap();
    auto found = animsMap->find(name);
    if (found == animsMap->end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ModelAnimationListNew::GetAnimPath(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? std::optional<std::string>(info->animPath) : std::nullopt;
}

std::optional<std::string> ModelAnimationListNew::GetAnimPackPath(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? std::optional<std::string>(info->abPath) : std::nullopt;
}

float ModelAnimationListNew::GetAnimLength(const std::string& name) {
    auto info = GetAnimInfos(name);
    return info ? info->clipLength : 0;
}

bool ModelAnimationListNew::isHaveAnim(const std::string& name) const {
    return AnimationList::IsHaveAnim(name, m_clipOverrides.Raw());
}

Engine::AnimatorOverrideController* ModelAnimationListNew::SetupCtrl(
    Engine::RuntimeAnimatorController* controller, bool isSetup) {
    if (!controller) return nullptr;
    Engine::Ref<Engine::AnimatorOverrideController> aoc(
        new Engine::AnimatorOverrideController(controller));
    SetupOverrideCtrl(aoc.Raw(), isSetup);
    return aoc.Raw();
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
