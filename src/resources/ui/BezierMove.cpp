/*
 * Moves a node along sampled curve points. SetEndPos and Play only record the target and raise
 * m_isStart; the next Update builds the path through BezierUtils and then uses it up from the
 * front. BezierUtils holds the geometry: a control point beside the middle of the line, and evenly
 * spaced values of t along the curve.
 */
#include "resources/ui/BezierMove.h"

#include <cmath>

#include "scene/Node.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

// A quarter turn about (0, 0, n): towards +y whichever way the line runs in x.
Engine::Vector3 Turn(const Engine::Vector3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const float n = len > 0 ? v.x / len : 0;
    // With no extent in x there is no side to choose, so the vector comes back unturned and the
    // control point stays on the line. Otherwise (10, 5, 0) turns to (-5, 10, 0) and (-10, 5, 0)
    // to (5, 10, 0).
    if (n == 0) return v;
    const float s = n > 0 ? 1.f : -1.f;
    // Rotating by 90 degrees about +z maps (x, y) to (-y, x); about -z to (y, -x). The turn is
    // by the angle 90 degrees about the axis (0, 0, n), so its size follows n's sign only.
    return {-s * v.y, s * v.x, v.z};
}

Engine::Vector3 Normalised(const Engine::Vector3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0 ? Engine::Vector3(v.x / len, v.y / len, v.z / len) : Engine::Vector3();
}

}  // namespace

void BezierMove::SetEndPos(float x, float y, float z, float speed) {
    end = {x, y, z};
    this->speed = speed;
    m_isStart = true;
}

void BezierMove::Play(UI::Element* gObject, float speed,
                      const Engine::Callback<void()>& playedCallBack) {
    if (!gObject) return;
    Engine::Vector3 p = gObject->LocalToWorld({gObject->width() * 0.5f, gObject->height() * 0.5f});
    p.z = node()->transform()->position().z;
    end = p;
    this->speed = speed;
    m_playedCallBack = playedCallBack;
    m_isStart = true;
}

int BezierMove::remainingPoints() const {
    return int(m_path.size());
}

void BezierMove::Update() {
    if (m_isStart) {
        targe1 = node()->transform();
        const Engine::Vector3 from = targe1->position();
        const Engine::Vector3 control = BezierUtils::GetControlPoint(from, end, hight);
        m_path = BezierUtils::GetBeizerList(from, control, end);
        isMove = true;
        m_isStart = false;
        m_t = 0;
    }
    if (!isMove) return;
    m_t += Engine::Time::deltaTime();
    if (m_t < speed) return;
    // The excess is dropped, not carried over: at a speed of 0.1 and frames of 0.03 s, a point is
    // taken every fourth frame, after 0.12 s.
    m_t = 0;
    if (!m_path.empty()) {
        if (targe1) targe1->position(m_path.front());
        m_path.erase(m_path.begin());
        // Returning even after the last point puts the callback one further interval after the
        // arrival.
        return;
    }
    isMove = false;
    // Called through a copy, since the callback may call Play and replace the member while it
    // runs. isMove is already false, so a flight requested there starts normally on the next
    // Update.
    auto done = m_playedCallBack;
    if (done) done();
}

Engine::Vector3 BezierUtils::GetControlPoint(const Engine::Vector3& start,
                                             const Engine::Vector3& endPoint, float d) {
    const Engine::Vector3 v = endPoint - start;
    const Engine::Vector3 mid = start + v * 0.5f;
    // From (0, 0, 0) to (100, 0, 0) with d = 0.5 this gives (50, 0.5, 0). When both ends coincide
    // the normalised part is zero and the result is that same point.
    return mid + Normalised(Turn(v)) * d;
}

std::vector<Engine::Vector3> BezierUtils::GetBeizerList(const Engine::Vector3& start,
                                                        const Engine::Vector3& control,
                                                        const Engine::Vector3& endPoint) {
    // Longer flights get more points: 310 across and 130 up give 6 + 2 + 15 = 23. The 15 also
    // keeps the divisor below above zero.
    const int count = int(std::fabs(endPoint.x - start.x) * 0.02f) +
                      int(std::fabs(endPoint.y - start.y) * 0.02f) + 15;
    std::vector<Engine::Vector3> out;
    out.reserve(size_t(count));
    // Begins at 1 because the node already stands at the start; the last step has t = 1, where
    // only the end point has weight.
    for (int i = 1; i <= count; ++i)
        out.push_back(CalculateCubicBezierPoint(float(i) / float(count), start, control, endPoint));
    return out;
}

Engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, const Engine::Vector3& p0,
                                                       const Engine::Vector3& p1,
                                                       const Engine::Vector3& p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Engine::Vector3 BezierUtils::GetVertical(float x, float y, float z) {
    return Turn({x, y, z});
}

BezierMove* BezierUtils::AddComp(Engine::Node* node) {
    return node ? node->AddComponent<BezierMove>() : nullptr;
}

}  // namespace QVGame
