#pragma once
// An ambient character that walks a fixed route: it copies its template when it wakes, stands
// at each point for its action (an animation for its length plus a wait, then idling) and
// walks in a straight line to the next point (loop, ping-pong or random order), cross-fading
// its animator. Failures are logged and leave it idle; nothing is raised.
#include <string>
#include <utility>
#include <vector>

#include "animation/Animator.h"
#include "maps/npc/BaseAI.h"
#include "maps/npc/NpcPathPoint.h"
#include "scene/Node.h"

namespace QVGame {

class WanderingNpcAI : public BaseAI {
public:
    static inline bool EnableLog = false;

    Engine::Ref<Engine::Node> targetObjTemplate;
    std::string targetObjParentPath;
    std::string idleAnimName = "stand";
    std::string moveAnimName = "run";
    float baseMovingSpeed = 4;
    std::vector<NpcPathPoint> pointList;
    int32_t routeGenerateType = ERouteGenerateType::Loop;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    NpcPathPoint* Point(int index);
    bool DoAction();
    bool ChooseNext();
    bool DoMoving();
    void PlayIdle();
    void Play(const std::string& state);

    Engine::Ref<Engine::Node> targetObj;
    Engine::Ref<Engine::Animator> targetAnimator;
    Engine::Ref<Engine::Transform> targetObjTrans;
    int motionState = ENpcMotionState::Idle;
    int currentIndex = -1;
    int nextIndex = 0;
    int indexDir = 1;
    float stateElapsed = 0;
    float stateDuration = 1;
    float stateAnimLength = 0;
    std::vector<std::pair<std::string, float>> animNameList;
};

}  // namespace QVGame
