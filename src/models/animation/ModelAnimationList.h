#pragma once
// The clips of a controller-driven model that live in their own bundles: for each clip name,
// its bundle, asset path and length. Once Lua has loaded a clip, SetupAnim puts it into the
// model's override controller in place of the placeholder of the same name.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "models/animation/AnimationClipOverrides.h"

namespace QVGame {

class ModelAnimationList : public Engine::Component {
public:
    struct AnimationInfos {
        std::string abPath;    // bundle of the clip
        std::string animPath;  // asset path of the clip inside it
        float clipLength = 0;  // seconds
    };

    std::string abPath, animCtrlPath, otherInfo;
    std::vector<AnimationInfos> animsList;

    // Built on the first look-up and kept; none while the list is empty.
    std::optional<std::map<std::string, AnimationInfos>> GetAnimMap();
    std::optional<AnimationInfos> GetAnimInfos(const std::string& name);
    std::optional<std::string> GetAnimPath(const std::string& name);
    std::optional<std::string> GetAnimPackPath(const std::string& name);
    float GetAnimLength(const std::string& name);
    bool isHaveAnim(const std::string& name) const;
    Engine::AnimatorOverrideController* SetupCtrl(Engine::RuntimeAnimatorController* controller,
                                                  bool isSetup);
    bool SetupOverrideCtrl(Engine::AnimatorOverrideController* aoc, bool isSetup);
    bool SetupAnim(Engine::AnimationClip* clip, bool isForce);

    QV_TRANSIENT std::optional<std::map<std::string, AnimationInfos>> m_animsMap;
    QV_TRANSIENT Engine::Ref<Engine::Animator> m_animator;
    QV_TRANSIENT Engine::Ref<Engine::AnimatorOverrideController> m_animatorOverrideController;
    QV_TRANSIENT Engine::Ref<AnimationClipOverrides> m_clipOverrides;

protected:
    QV_HIDDEN void Awake() override;
};

}  // namespace QVGame
