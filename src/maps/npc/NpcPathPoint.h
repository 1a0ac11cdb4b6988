#pragma once
// One point of a wandering NPC's route, with what happens on arrival.
#include <string>

#include "base/Maths.h"
#include "base/Ref.h"
#include "scene/Transform.h"

namespace QVGame {

class ENpcActionType {
public:
    static constexpr int Nothing = 0;
    static constexpr int PlayAnim = 1;
    static constexpr int PlayRandomAnim = 2;
};

class ENpcMotionState {
public:
    static constexpr int Idle = 0;
    static constexpr int DoingAction = 1;
    static constexpr int Moving = 2;
};

class ERouteGenerateType {
public:
    static constexpr int Loop = 0;
    static constexpr int PingPong = 1;
    static constexpr int Random = 2;
};

struct NpcPathPoint {
    int32_t id = 0;                         // the point's index, set at start
    Engine::Ref<Engine::Transform> posObj;  // when set, its world position replaces `position`
    Engine::Vector3 position;
    int32_t actionType = ENpcActionType::PlayAnim;
    std::string animName;
    float animLen = 0;         // seconds; above 0 caps the action's length
    float waitSeconds = 0;     // added to the animation's length
    float moveSpeedRatio = 1;  // used only above 0
    std::string idleAnimName;  // empty: the component's
    std::string moveAnimName;  // empty: the component's
};

}  // namespace QVGame
