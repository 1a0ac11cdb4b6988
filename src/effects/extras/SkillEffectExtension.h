#pragma once
// Lets a skill shake the camera rig, blur the screen radially and tint the scene. Extensions do
// nothing until enabled; the most recently enabled one leads and, after all updates of each
// frame, offsets the rig's holder by (0, height, forward), rolls its shaker by `rotation` from
// their recorded rest pose (InitShake) and sets the radial blur; the most recently enabled of
// those with sceneColorApply tints the scene, and the tint is reverted when it leaves. Whenever
// shaking ends, for any reason (the leader is disabled, may not shake, or shaking is switched off
// globally), the rig returns exactly to its rest pose. The next extension in line takes over in its
// own next late step.
#include <vector>

#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class SkillEffectExtension : public Engine::Component {
public:
    float height = 0;
    float forward = 0;
    float rotation = 0;  // degrees of roll
    float radialBlurChange = 1;
    float radialBlurShape = 1;
    float radialBlurAlpha = 1;
    bool sceneColorApply = false;
    Engine::Color sceneColor{1, 1, 1, 1};
    bool enableShake = true;
    // No shake and no radial blur from this extension.
    bool isOther = false;

    // Shaking is allowed while the switch's count is at least 0: each false needs a true.
    QV_PROPERTY static bool enableShake2();
    QV_PROPERTY static void enableShake2(bool value);
    // Whether a shake offset is applied now.
    QV_PROPERTY static bool shaking();

    // Records the rig's nodes and their rest pose; nodes already recorded keep their pose
    // unless forceInit.
    static void InitShake(Engine::Transform* shaker, Engine::Transform* holder, bool forceInit);
    // The holder at rest for a moment (the depth pre-pass judges movement on it), then back.
    static void PauseShake();
    static void ResumeShake();

    void ApplyShake();
    void RevertShake();
    void ApplyRadialBlur();
    void RevertRadialBlur();
    void ApplyDark();
    void RevertDark();

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void LateUpdate() override;
    QV_HIDDEN void OnDisable() override;
};

}  // namespace QVGame
