#pragma once
// A closed green outline on the ground that Lua uses to show a skill's range: a node named
// "SkillRange" with a line renderer, made with the drawer and destroyed by Destroy. Each draw
// replaces all the points. Angles are degrees from +x toward +z. The strip is drawn with the
// built-in line shader, which widens it toward the camera; a surface shader would leave it
// without width.
#include "base/Maths.h"
#include "base/Ref.h"
#include "particles/LineRenderer.h"
#include "scene/Node.h"

namespace QVGame {

class TestDrawLine : public Engine::RefCounted {
public:
    TestDrawLine();
    // The four corners turned eulerAngle degrees about the world up axis round anchorPoint,
    // then moved by centerPoint.
    void DrawRectangle(const Engine::Vector3& p1, const Engine::Vector3& p2,
                       const Engine::Vector3& p3, const Engine::Vector3& p4,
                       const Engine::Vector3& centerPoint, const Engine::Vector3& anchorPoint,
                       float eulerAngle);
    // 360 points, from 1 degree round to 360.
    void DrawCircle(const Engine::Vector3& centerPoint, float radius);
    // The centre, then an arc of eulerAngle degrees (a point a degree) about direction; an
    // angle of 0 or less leaves the centre alone.
    void DrawSector(const Engine::Vector3& centerPoint, float radius, float eulerAngle,
                    float direction);
    void Destroy();
    // The outline's renderer; none once destroyed.
    QV_PROPERTY Engine::LineRenderer* line() const;

private:
    Engine::Ref<Engine::Node> m_node;
    Engine::Ref<Engine::LineRenderer> m_line;
};

}  // namespace QVGame
