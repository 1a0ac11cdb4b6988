#pragma once
// The skill-effect extras placed on effect objects. Their camera shake moves the rig away from
// its rest pose, which is recorded here once for the process: the depth pre-pass puts the rig
// at rest for a moment (PauseShake, ResumeShake) so that shaking alone never counts as the view
// moving. The rest pose is only as current as the last InitShake.
#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class SkillEffectExtension : public Engine::Component {
public:
    // Records the shaker's local angles when it is new (or forced), and independently the
    // holder's local position.
    static void InitShake(Engine::Transform* shaker, Engine::Transform* holder, bool forceInit);
    // While a shake offset is applied: saves the holder's shaken position and puts it at rest.
    static void PauseShake();
    static void ResumeShake();

    // Set by the shake while its offset is applied.
    QV_PROPERTY static bool shaking();
    QV_PROPERTY static void shaking(bool value);

private:
    static inline Engine::Ref<Engine::Transform> s_sceneCameraShakerTransform;
    static inline Engine::Ref<Engine::Transform> s_sceneCameraHolderTransform;
    static inline Engine::Vector3 s_originLocalEulerAngles;
    static inline Engine::Vector3 s_originLocalPosition;
    static inline Engine::Vector3 s_tempLocalEulerAngles;
    static inline Engine::Vector3 s_tempLocalPosition;
    static inline bool s_shaking = false;
};

}  // namespace QVGame
