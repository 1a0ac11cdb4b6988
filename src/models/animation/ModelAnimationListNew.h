/*
 * Name look-ups go through a map built from infoObj on first use, while clip replacement goes
 * through an override controller and clip overrides kept on the component. The two halves share no
 * state: isHaveAnim asks the overrides, and the path, bundle and length getters ask the map.
 */
#pragma once
// ModelAnimationList with its list kept in a data asset (infoObj); without one the name map
// is empty.
#include <map>
#include <optional>
#include <string>

#include "animation/Animator.h"
#include "models/animation/AnimationClipOverrides.h"
#include "models/animation/ModelAnimationListNewObj.h"

namespace QVGame {

class ModelAnimationListNew : public Engine::Component {
public:
    using Info = ModelAnimationListNewObj::AnimationInfos;

    std::string objPath;
    Engine::Ref<ModelAnimationListNewObj> infoObj;

    // Returns a copy; changing it leaves animsMap as it was.
    std::map<std::string, Info> GetAnimMap();
    std::optional<Info> GetAnimInfos(const std::string& name);
    std::optional<std::string> GetAnimPath(const std::string& name);
    std::optional<std::string> GetAnimPackPath(const std::string& name);
    float GetAnimLength(const std::string& name);
    bool isHaveAnim(const std::string& name) const;
    Engine::AnimatorOverrideController* SetupCtrl(Engine::RuntimeAnimatorController* controller,
                                                  bool isSetup);
    bool SetupOverrideCtrl(Engine::AnimatorOverrideController* aoc, bool isSetup);
    bool SetupAnim(Engine::AnimationClip* clip, bool isForce);

    // Unset until the first look-up and then kept even when empty, so infoObj has to be assigned
    // before that.
    QV_TRANSIENT std::optional<std::map<std::string, Info>> animsMap;
    QV_TRANSIENT Engine::Ref<Engine::Animator> m_animator;
    QV_TRANSIENT Engine::Ref<Engine::AnimatorOverrideController> m_animatorOverrideController;
    QV_TRANSIENT Engine::Ref<AnimationClipOverrides> m_clipOverrides;

protected:
    QV_HIDDEN void Awake() override;
};

}  // namespace QVGame
