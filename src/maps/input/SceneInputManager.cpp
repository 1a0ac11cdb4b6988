/*
 * Turns raw touches into swipes, picked scene nodes and ground points. Update sends presses and
 * releases to a shared recogniser, and a release that is no swipe goes on to Pick. Pick casts a
 * ray through the scene camera, reports the nodes hit, then looks for a ground point along the
 * same ray. SetCustomRayCast enters at Pick directly. Awake must run before the first pick,
 * because it sets the layer mask.
 */
#include "maps/input/SceneInputManager.h"

#include "graphics/CameraRays.h"
#include "host/Input.h"
#include "maps/navigation/MapManager.h"
#include "render/camera/CameraManager.h"
#include "render/post/PostProcessManager.h"
#include "scene/Layers.h"

namespace QVGame {
namespace {

constexpr float PickDistance = 100000;
constexpr float GroundDistance = 10000;

}  // namespace

// The hit buffers get their full size once and are reused by each pick.
SceneInputManager::SceneInputManager()
    : m_fingerGesture(new FingerGestureCore()), m_hitInfos(MaxHits), m_hitNodes(MaxHits) {}

SceneInputManager::~SceneInputManager() = default;

void SceneInputManager::Awake() {
    // Without a "Hero" layer the index is -1, and the shift takes it as layer 31.
    const int hero = Engine::Layers::NameToLayer("Hero");
    // A set bit lets the ray hit that layer, so picks pass through the hero. Layer 8 gives every
    // bit except 256.
    m_layerMask = int(~(1u << (unsigned(hero) & 31u)));
}

void SceneInputManager::SetMoveUpCallBack(FingerGestureCore::GestureCallBack callback) {
    m_fingerGesture->moveUpCallBack(std::move(callback));
}
void SceneInputManager::SetMoveDownCallBack(FingerGestureCore::GestureCallBack callback) {
    m_fingerGesture->moveDownCallBack(std::move(callback));
}
void SceneInputManager::SetMoveLeftCallBack(FingerGestureCore::GestureCallBack callback) {
    m_fingerGesture->moveLeftCallBack(std::move(callback));
}
void SceneInputManager::SetMoveRightCallBack(FingerGestureCore::GestureCallBack callback) {
    m_fingerGesture->moveRightCallBack(std::move(callback));
}
void SceneInputManager::SetTouchNothingCallback(PointCallback callback) {
    m_touchNothing = std::move(callback);
}
void SceneInputManager::SetTouchNodeCallback(NodesCallback callback) {
    m_touchNode = std::move(callback);
}
void SceneInputManager::SetHeroTransform(Engine::Transform* transform) {
    m_heroTransform = Engine::Ref<Engine::Transform>(transform);
}
Engine::Transform* SceneInputManager::GetHeroTransform() {
    return m_heroTransform.Get();
}

// The hero's transform is not a callback and stays set.
void SceneInputManager::ClearAllCallbacks() {
    SetMoveUpCallBack(nullptr);
    SetMoveDownCallBack(nullptr);
    SetMoveLeftCallBack(nullptr);
    SetMoveRightCallBack(nullptr);
    m_touchNothing = nullptr;
    m_touchNode = nullptr;
}

bool SceneInputManager::IsPointerOverUIObject(const Engine::Vector2& point) {
    (void)point;
    return false;
}

// Works the flags out again from where the touches are now; fingers not on the screen keep their
// old flags.
void SceneInputManager::ClearClickUIStatus() {
    const int count = Engine::Input::touchCount();
    if (count < 1 || count > 4) return;
    for (int i = 0; i < count; ++i) {
        auto touch = Engine::Input::GetTouch(i);
        if (touch.fingerId >= 0 && touch.fingerId < MaxFingers)
            _isClickUI[touch.fingerId] = IsPointerOverUIObject(touch.position);
    }
}

void SceneInputManager::Update() {
    const int count = Engine::Input::touchCount();
    // A frame with more than four touches is skipped whole, not cut down to the first four.
    if (count < 1 || count > 4) return;
    for (int i = 0; i < count; ++i) {
        auto touch = Engine::Input::GetTouch(i);
        // The finger id indexes _isClickUI, so it must lie within the array.
        if (touch.fingerId < 0 || touch.fingerId >= MaxFingers) continue;
        if (touch.phase == Engine::TouchPhase::Began) {
            // Stored by finger at the press, so the release is judged by where the touch began,
            // not by where it ended.
            _isClickUI[touch.fingerId] = IsPointerOverUIObject(touch.position);
            if (!_isClickUI[touch.fingerId]) m_fingerGesture->PointerDown(touch.position);
        } else if (touch.phase == Engine::TouchPhase::Ended) {
            // A swipe ends here and does not also pick. The recogniser holds one press for all
            // fingers, so with two fingers down the later press counts and the first release uses
            // it up.
            if (m_fingerGesture->PointerUp(touch.position)) continue;
            if (!_isClickUI[touch.fingerId]) Pick(touch.position);
        }
    }
}

void SceneInputManager::SetCustomRayCast(const Engine::Vector2& point) {
    Pick(point);
}

void SceneInputManager::Pick(const Engine::Vector2& screenPoint) {
    if (!Engine::CameraRays::main()) return;
    // The scene may render into a scaled target: its points are target pixels.
    Engine::Vector2 point = screenPoint;
    PostProcessManager* post = PostProcessManager::instance();
    // With a ratio of 0.5, screen point (800, 600) becomes (400, 300).
    if (post && post->isFBOEnabled) point = point * post->customRTRatio;
    // The node callback is needed for the ground report too, since a pick without it ends here.
    if (!m_touchNode) return;
    // The rig's scene camera; without a rig (a scene of its own) the main camera stands in.
    CameraManager* rig = CameraManager::instance();
    Engine::Camera* camera =
        rig && rig->sceneCamera() ? rig->sceneCamera() : Engine::CameraRays::main();
    const auto ray = Engine::CameraRays::ScreenPointToRay(camera, {point.x, point.y, 0});
    const int hits = Engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, m_hitInfos,
                                                      PickDistance, m_layerMask);
    if (hits > 0) {
        // Only the first `hits` entries belong to this pick, which is why the count goes to the
        // callback with the buffer.
        for (int i = 0; i < hits; ++i)
            m_hitNodes[size_t(i)] =
                Engine::Ref<Engine::Node>(m_hitInfos[size_t(i)].collider->node());
        // A copy is called, so the callback may replace or clear m_touchNode while it runs.
        auto callback = m_touchNode;
        callback(m_hitNodes, hits);
        // Both buffers are emptied so that no node is kept alive by them between picks.
        for (auto& h : m_hitInfos) h = {};
        for (auto& n : m_hitNodes) n = nullptr;
    }
    // Reached after node hits as well, so one tap can report both nodes and a ground point.
    if (!m_touchNothing) return;
    auto* maps = MapManager::instance();
    Engine::Vector3 ground;
    if (maps &&
        maps->RayCastMesh(ray.origin, ray.origin + ray.direction * GroundDistance, ground)) {
        auto callback = m_touchNothing;
        callback(ground);
        return;
    }
    // The ray met no ground mesh, so the hero's height serves as a flat plane; without a hero
    // nothing is reported.
    auto* hero = m_heroTransform.Get();
    if (!hero) return;
    const Engine::Vector3 from = hero->localPosition();
    const float h = from.y - ray.origin.y;
    // Only a ray that goes down from above the hero meets the hero's plane in front.
    if (!(h < 0) || !(ray.direction.y < 0)) return;
    // Both parts of the quotient are negative, so the distance is positive. From height 10 with
    // the hero at 0 and direction.y -0.5, h is -10, the distance 20, and q lies at height 0.
    const Engine::Vector3 q = ray.origin + ray.direction * (h / ray.direction.y);
    Engine::Vector3 reported = q;
    if (maps) {
        // With navigation loaded, the report is the point where the cast from the hero towards q
        // stops; otherwise q itself stands.
        if (auto stop = maps->RayCast(from, q, m_testMoveFlag); stop && maps->GetNavMeshGame() != 0)
            reported = Engine::Vector3((*stop)[0], (*stop)[1], (*stop)[2]);
    }
    auto callback = m_touchNothing;
    callback(reported);
}

// Casts straight down from height to -999, so ground above the given height is not found. Without
// a map manager the result is the origin, which looks the same as a real hit there.
Engine::Vector3 SceneInputManager::GetPositionByVector2(float x, float z, float height) {
    Engine::Vector3 point(0, 0, 0);
    if (auto* maps = MapManager::instance())
        maps->RayCastMesh(Engine::Vector3(x, height, z), Engine::Vector3(x, -999, z), point);
    return point;
}

}  // namespace QVGame
