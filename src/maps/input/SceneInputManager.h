#pragma once
// Touches on the 3D scene: while one to four touches are down, a release more than 5% of the
// screen width from its press is a swipe (one recogniser shared by all fingers); any other
// release of a touch that did not begin on the UI is a tap. A tap casts a ray from the main
// camera through the point: the objects of the boxes it crosses (at most 20, every layer but
// "Hero") go to the node callback with their count, and the ground point to the other callback:
// where the ray meets the navigation geometry, or else where it meets the hero's height (pulled
// back to where a walk from the hero stops on the navigation mesh). A ray that does not point
// down reports no ground point. Both are reported only while the node callback is set; the node
// array is shared and cleared after the call. Main thread only.
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "base/Ref.h"
#include "maps/input/FingerGestureCore.h"
#include "physics/Physics.h"
#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

class SceneInputManager : public Engine::Component {
public:
    using PointCallback = Engine::Callback<void(Engine::Vector3)>;
    using NodesCallback = Engine::Callback<void(std::vector<Engine::Ref<Engine::Node>>, int)>;

    SceneInputManager();
    ~SceneInputManager() override;

    void SetMoveUpCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveDownCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveLeftCallBack(FingerGestureCore::GestureCallBack callback);
    void SetMoveRightCallBack(FingerGestureCore::GestureCallBack callback);
    void SetTouchNothingCallback(PointCallback callback);
    void SetTouchNodeCallback(NodesCallback callback);
    void SetHeroTransform(Engine::Transform* transform);
    Engine::Transform* GetHeroTransform();
    void ClearAllCallbacks();
    // Re-reads whether each touch down is on the UI, as at its start.
    void ClearClickUIStatus();
    // The tap pick at a screen point, as a finished tap runs it.
    void SetCustomRayCast(const Engine::Vector2& point);
    // The navigation geometry under (x, z) from the given height, or (0, 0, 0).
    Engine::Vector3 GetPositionByVector2(float x, float z, float height);
    // Whether a touch at the point is on the UI; no UI toolkit here, so never.
    bool IsPointerOverUIObject(const Engine::Vector2& point);

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr int MaxFingers = 5;
    static constexpr int MaxHits = 20;

    void Pick(const Engine::Vector2& point);

    PointCallback m_touchNothing;
    NodesCallback m_touchNode;
    int m_layerMask = -1;
    Engine::Ref<FingerGestureCore> m_fingerGesture;
    bool _isClickUI[MaxFingers] = {};
    Engine::Ref<Engine::Transform> m_heroTransform;
    uint16_t m_testMoveFlag = 0xFFFF;
    std::vector<Engine::RaycastHit> m_hitInfos;
    std::vector<Engine::Ref<Engine::Node>> m_hitNodes;
};

}  // namespace QVGame
