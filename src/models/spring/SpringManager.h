#pragma once
// Owns a model's spring bones: spreads stiffness and drag along them by curves when it first
// runs, and after all updates of each frame updates every bone whose threshold lies below
// dynamicRatio, blending the swing with the animated rotation by that ratio.
#include <string>
#include <vector>

#include "base/AnimationCurve.h"
#include "models/spring/SpringBone.h"

namespace QVGame {

class SpringManager : public Engine::Component {
public:
    float dynamicRatio = 1;
    float stiffnessForce = 0;
    Engine::Ref<Engine::AnimationCurve> stiffnessCurve;
    float dragForce = 0;
    Engine::Ref<Engine::AnimationCurve> dragCurve;
    std::vector<Engine::Ref<SpringBone>> springBones;

    void UpdateParameters();
    // fieldName "stiffnessForce" or "dragForce"; bones that keep their own settings, and
    // curves without keys, change nothing. A single bone takes the curve's start.
    void UpdateParameter(const std::string& fieldName, float baseValue,
                         Engine::AnimationCurve* curve);

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void LateUpdate() override;
};

}  // namespace QVGame
