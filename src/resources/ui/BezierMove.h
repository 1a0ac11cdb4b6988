#pragma once
// Carries its node along a quadratic curve to an end point, one path point per `speed` seconds
// (at most one a frame), and calls back when the path is used up. A flight asked for begins on
// the next frame from where the node is then; asking again mid-flight starts a new path.
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Transform.h"
#include "ui/Element.h"

namespace QVGame {

class BezierMove : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> targe1;
    float hight = 0.5f;
    Engine::Vector3 end;
    float speed = 0.1f;
    bool isMove = false;

    void SetEndPos(float x, float y, float z, float speed);
    // To the centre of a UI object, at this node's own depth.
    void Play(UI::Element* gObject, float speed, const Engine::Callback<void()>& playedCallBack);
    QV_PROPERTY int remainingPoints() const;

    QV_HIDDEN void Update() override;

private:
    Engine::Callback<void()> m_playedCallBack;
    std::vector<Engine::Vector3> m_path;
    float m_t = 0;
    bool m_isStart = false;
};

class BezierUtils {
public:
    static Engine::Vector3 GetControlPoint(const Engine::Vector3& startPoint,
                                           const Engine::Vector3& endPoint, float dValue);
    static std::vector<Engine::Vector3> GetBeizerList(const Engine::Vector3& startPoint,
                                                      const Engine::Vector3& contiolPoint,
                                                      const Engine::Vector3& endPoint);
    // The quadratic curve through p1, whatever the name says.
    static Engine::Vector3 CalculateCubicBezierPoint(float t, const Engine::Vector3& p0,
                                                     const Engine::Vector3& p1,
                                                     const Engine::Vector3& p2);
    static Engine::Vector3 GetVertical(float x, float y, float z);
    static BezierMove* AddComp(Engine::Node* node);
};

}  // namespace QVGame
