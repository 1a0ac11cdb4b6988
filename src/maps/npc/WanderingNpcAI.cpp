/*
 * Moves a copy of a template object along pointList, alternating between an action at a point and
 * a move to the next. Awake makes the copy and finds its animator and the transform to move; Start
 * places that transform and launches the first action. Update then runs one timer shared by both
 * states: when an action's time is up it calls DoMoving, and when a move's time is up it calls
 * DoAction. If either fails the state stays Idle, for which Update does nothing, so the route ends
 * there.
 */
#include "maps/npc/WanderingNpcAI.h"

#include <algorithm>
#include <random>

#include "base/Format.h"
#include "base/Log.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

// One generator shared by all these components, seeded once on first use.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Both bounds are inclusive, hence count - 1: a count of 5 gives 0 to 4. The count must be at
// least 1, so callers rule out an empty list first.
int RandomIndex(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(Rng());
}

}  // namespace

void WanderingNpcAI::Awake() {
    Engine::Transform* parent = node()->transform();
    if (!targetObjParentPath.empty()) parent = parent->Find(targetObjParentPath);
    if (!targetObjTemplate) {
        qv::LogError("[WanderingNpcAI] 请指定目标物体！！！");
        return;
    }
    Engine::Node* copy = Engine::Node::Instantiate(targetObjTemplate.Get(), parent);
    targetObj = Engine::Ref<Engine::Node>(copy);
    // Drops whatever local placement the template had, so the copy sits exactly on its parent.
    copy->transform()->localPosition(Engine::Vector3(0, 0, 0));
    copy->transform()->localScale(Engine::Vector3(1, 1, 1));
    copy->transform()->localRotation(Engine::Quaternion::Identity());
    targetAnimator = Engine::Ref<Engine::Animator>(copy->GetComponent<Engine::Animator>());
    if (!targetAnimator) {
        qv::LogError("[WanderingNpcAI] 请指定目标物体动画组件！！！");
        // Leaves targetObjTrans unset, and both Start and Update return at once without it.
        return;
    }
    // What moves is the first part of the path, so everything beneath it travels along: for
    // "walker/body" that is "walker", while the copy hangs under "body". A path without a slash
    // names no such object, and the copy itself is moved.
    if (auto slash = targetObjParentPath.find('/'); slash != std::string::npos) {
        const std::string parentName = targetObjParentPath.substr(0, slash);
        if (EnableLog) qv::LogInfo(qv::FormatN("parentName={0}", parentName));
        targetObjTrans = Engine::Ref<Engine::Transform>(node()->transform()->Find(parentName));
    }
    if (!targetObjTrans) {
        targetObjTrans = Engine::Ref<Engine::Transform>(copy->transform());
        qv::LogWarning(
            qv::FormatN("目标物体的移动对象找不到，targetObjParentPath={0}", targetObjParentPath));
    }
}

void WanderingNpcAI::Start() {
    if (!targetObjTrans || !targetAnimator) return;
    for (size_t i = 0; i < pointList.size(); ++i) {
        auto& p = pointList[i];
        p.id = int32_t(i);
        // Read once: moving posObj later does not change the route.
        if (auto* t = p.posObj.Get()) p.position = t->position();
        // The clip list is shared by all points and filled by the first one that asks for a random
        // animation; later ones find it filled.
        if (p.actionType == ENpcActionType::PlayRandomAnim && animNameList.empty()) {
            auto* controller = targetAnimator->runtimeAnimatorController();
            if (!controller) {
                qv::LogError("[WanderingNpcAI] 目标物体没有任何动作？");
                continue;
            }
            for (auto& clip : controller->animationClips())
                if (clip) animNameList.emplace_back(clip->name(), clip->length());
        }
    }
    if (pointList.empty()) {
        qv::LogError("[WanderingNpcAI] pointList为空，至少需要一个点！");
    } else {
        int start = routeGenerateType == ERouteGenerateType::Random
                        ? RandomIndex(int(pointList.size()))
                        : 0;
        targetObjTrans->position(pointList[size_t(start)].position);
        currentIndex = start;
        if (EnableLog) qv::LogInfo(qv::FormatN("currentIndex = {0}", currentIndex));
    }
    // An empty list also gets here: currentIndex is still -1, DoAction fails, and the character is
    // left playing its idle animation.
    if (!DoAction()) {
        Play(idleAnimName);
        qv::LogError("[WanderingNpcAI]  第一个点执行就失败？");
    }
}

// Null for an index outside the list, including the -1 that currentIndex starts with and nextIndex
// holds between moves.
NpcPathPoint* WanderingNpcAI::Point(int index) {
    if (index < 0 || index >= int(pointList.size())) return nullptr;
    return &pointList[size_t(index)];
}

// Picks the animation for the current point and sets the timer that Update runs. It fails only on
// a missing point or an unknown action type, and motionState is then left as the caller set it.
bool WanderingNpcAI::DoAction() {
    NpcPathPoint* p = Point(currentIndex);
    if (!p) {
        qv::LogError(qv::FormatN("[WanderingNpcAI] can't get point by index {0}", currentIndex));
        return false;
    }
    std::string state;
    if (p->actionType == ENpcActionType::PlayAnim) {
        state = p->animName;
    } else if (p->actionType == ENpcActionType::PlayRandomAnim) {
        if (!animNameList.empty())
            state = animNameList[size_t(RandomIndex(int(animNameList.size())))].first;
        else
            state = p->idleAnimName.empty() ? idleAnimName : p->idleAnimName;
    } else {
        // An elapsed time of 0 is already past a duration of -1, so after a Nothing action the
        // next Update starts moving.
        stateElapsed = 0;
        stateDuration = -1;
        stateAnimLength = 0;
        if (p->actionType == ENpcActionType::Nothing) {
            motionState = ENpcMotionState::DoingAction;
            if (EnableLog) qv::LogInfo("[DoAction] do nothing...");
            return true;
        }
        qv::LogError(qv::FormatN("[WanderingNpcAI] Unknown actionType {0}", p->actionType));
        return false;
    }
    float length = -1;
    for (auto& [name, len] : animNameList)
        if (name == state) {
            length = len;
            break;
        }
    // animLen can shorten a clip but not stretch it. For a clip listed at 3 seconds, 2 gives 2 and
    // 5 leaves 3. With 2 and a waitSeconds of 1.5 the stop lasts 3.5 seconds, idling from second
    // 2.
    if (p->animLen > 0) length = std::min(p->animLen, length);
    stateAnimLength = length;
    stateElapsed = 0;
    stateDuration = length + p->waitSeconds;
    if (stateDuration > 0) {
        if (EnableLog)
            qv::LogInfo(qv::FormatN("[DoAction] play anim: {0}-{1}s", state, stateDuration));
        Play(state);
    } else if (EnableLog) {
        qv::LogWarning(
            qv::FormatN("[WanderingNpcAI] waitSeconds={0} results in anim len={1}s, stop",
                        p->waitSeconds, stateDuration));
    }
    motionState = ENpcMotionState::DoingAction;
    return true;
}

// Sets only nextIndex and the direction; currentIndex changes on arrival, in Update.
bool WanderingNpcAI::ChooseNext() {
    const int count = int(pointList.size());
    if (count < 2) {
        qv::LogError(qv::FormatN("[WanderingNpcAI] 路径点数量（{0}）太少了，走不了", count));
        return false;
    }
    if (routeGenerateType == ERouteGenerateType::PingPong) {
        // Three points give 0, 1, 2, 1, 0, 1. At either end the direction turns and the step back
        // is taken in the same call, so an end point is not repeated.
        if (indexDir >= 0) {
            if (currentIndex < count - 1) {
                nextIndex = currentIndex + 1;
            } else {
                nextIndex = currentIndex - 1;
                indexDir = -1;
            }
        } else if (currentIndex > 0) {
            nextIndex = currentIndex - 1;
        } else {
            nextIndex = 1;
            indexDir = 1;
        }
        return true;
    }
    if (routeGenerateType == ERouteGenerateType::Random) {
        // Draws again until the point differs; the check for two points above is what lets this
        // loop end.
        do nextIndex = RandomIndex(count);
        while (nextIndex == currentIndex);
    } else {
        // Wraps at the end: with three points, 2 leads to (2 + 1) % 3 = 0.
        nextIndex = (currentIndex + 1) % count;
    }
    indexDir = 1;
    return true;
}

bool WanderingNpcAI::DoMoving() {
    if (!ChooseNext()) return false;
    NpcPathPoint* p = Point(currentIndex);
    NpcPathPoint* q = Point(nextIndex);
    if (!p || !q) return false;
    // Speed and move animation come from the point being left, not the one ahead. At base speed 4
    // and ratio 0.5 the speed is 2, so 8 units take 4 seconds.
    const float speed =
        p->moveSpeedRatio > 0 ? baseMovingSpeed * p->moveSpeedRatio : baseMovingSpeed;
    // Two points in one place make a move of no duration that keeps the rotation.
    stateDuration =
        Engine::Mathf::SafeDivide(Engine::Vector3::Distance(q->position, p->position), speed, 0);
    stateElapsed = 0;
    motionState = ENpcMotionState::Moving;
    const Engine::Vector3 dir = q->position - p->position;
    if (Engine::Vector3::Dot(dir, dir) > 0)
        targetObjTrans->rotation(
            Engine::Quaternion::LookRotation(dir.Normalized(), Engine::Vector3(0, 1, 0)));
    if (EnableLog) qv::LogInfo(qv::FormatN("[DoMoving] moving to: {0}", q->position.ToString()));
    Play(p->moveAnimName.empty() ? moveAnimName : p->moveAnimName);
    return true;
}

void WanderingNpcAI::PlayIdle() {
    NpcPathPoint* p = Point(currentIndex);
    Play(p && !p->idleAnimName.empty() ? p->idleAnimName : idleAnimName);
}

void WanderingNpcAI::Play(const std::string& state) {
    if (auto* a = targetAnimator.Get()) a->CrossFade(state, 0.2f);
}

void WanderingNpcAI::Update() {
    if (!targetObj || !targetAnimator || !targetObjTrans) return;
    const float dt = Engine::Time::deltaTime();
    if (motionState == ENpcMotionState::DoingAction) {
        if (stateElapsed >= stateDuration) {
            motionState = ENpcMotionState::Idle;
            if (!DoMoving()) PlayIdle();
            return;
        }
        const float before = stateElapsed;
        stateElapsed += dt;
        // True only in the frame where the time crosses the animation's length, so idling starts
        // once: for length 2, a step from 1.99 to 2.01 does it.
        if (before < stateAnimLength && stateAnimLength <= stateElapsed) PlayIdle();
    } else if (motionState == ENpcMotionState::Moving) {
        // Tested before time is added, so the frame that passes the end still draws with t clamped
        // to 1 and lands exactly on the next point. Arrival is handled one frame later.
        if (stateElapsed >= stateDuration) {
            currentIndex = nextIndex;
            nextIndex = -1;
            motionState = ENpcMotionState::Idle;
            if (!DoAction()) PlayIdle();
            return;
        }
        stateElapsed += dt;
        NpcPathPoint* p = Point(currentIndex);
        NpcPathPoint* q = Point(nextIndex);
        if (!p || !q) return;
        const float t =
            std::clamp(Engine::Mathf::SafeDivide(stateElapsed, stateDuration, 1), 0.f, 1.f);
        targetObjTrans->position(Engine::Vector3::Lerp(p->position, q->position, t));
    }
}

}  // namespace QVGame
