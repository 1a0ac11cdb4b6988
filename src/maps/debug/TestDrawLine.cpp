/*
 * Turns a centre, some angles and sizes into a list of world points and hands it to one looping
 * line renderer. The constructor builds the node, renderer and material, the three draw methods
 * each compute a fresh list, and Destroy drops both references. After that the draw methods return
 * at their first check, so a late call does nothing.
 */
#include "maps/debug/TestDrawLine.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Memory.h"
#include "graphics/Shader.h"

namespace QVGame {
namespace {

const Engine::Color kGreen{0, 1, 0, 1};

Engine::Vector3 OnCircle(const Engine::Vector3& center, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return center + Engine::Vector3(std::cos(a) * radius, 0, std::sin(a) * radius);
}

// Degrees to whole ones, toward zero, saturating.
int Whole(float degrees) {
    // The negated test also catches NaN, which takes the negative limit. The limits leave room in
    // an int for the few hundred degrees DrawSector adds.
    if (!(std::fabs(degrees) < 1e9f)) return degrees > 0 ? 1000000000 : -1000000000;
    return int(degrees);
}

}  // namespace

TestDrawLine::TestDrawLine() {
    Engine::Shader* shader = Engine::Shader::Find("QV/Particles/Line");
    m_node = Engine::Ref<Engine::Node>(new Engine::Node("SkillRange"));
    m_line = Engine::Ref<Engine::LineRenderer>(m_node->AddComponent<Engine::LineRenderer>());
    m_line->startColor = m_line->endColor = kGreen;
    Engine::Ref<Engine::Material> material(new Engine::Material(shader));
    material->color(kGreen);
    m_line->sharedMaterial(material.Get());
    m_line->startWidth = m_line->endWidth = 0.02f;
    m_line->loop = true;
}

void TestDrawLine::DrawRectangle(const Engine::Vector3& p1, const Engine::Vector3& p2,
                                 const Engine::Vector3& p3, const Engine::Vector3& p4,
                                 const Engine::Vector3& centerPoint,
                                 const Engine::Vector3& anchorPoint, float eulerAngle) {
    if (!m_line) return;
    const Engine::Quaternion rotation = Engine::Quaternion::AngleAxis(eulerAngle, {0, 1, 0});
    std::vector<Engine::Vector3> points;
    // With no turn, corner (2, 0, 0), anchor (1, 0, 0) and centre (10, 0, 5) give (11, 0, 5).
    for (const auto* p : {&p1, &p2, &p3, &p4})
        points.push_back(rotation * (*p - anchorPoint) + centerPoint);
    m_line->SetPositions(points);
}

void TestDrawLine::DrawCircle(const Engine::Vector3& centerPoint, float radius) {
    if (!m_line) return;
    std::vector<Engine::Vector3> points;
    // The first point is not repeated at the end, because the renderer's loop flag joins 360
    // degrees back to 1.
    for (int i = 0; i < 360; ++i) points.push_back(OnCircle(centerPoint, radius, float(i + 1)));
    m_line->SetPositions(points);
}

void TestDrawLine::DrawSector(const Engine::Vector3& centerPoint, float radius, float eulerAngle,
                              float direction) {
    if (!m_line) return;
    // At most one point a degree of a full turn past the centre, whatever the angle asked.
    const int count = std::min(Whole(eulerAngle + 1), 361);
    // An angle of 90 about direction 0 gives count 91 and start -45, so the arc has 90 points from
    // -44 to 45 degrees.
    const int start = Whole(direction - eulerAngle / 2);
    std::vector<Engine::Vector3> points{centerPoint};
    for (int i = 1; i < count; ++i)
        points.push_back(OnCircle(centerPoint, radius, float(start + i)));
    m_line->SetPositions(points);
}

void TestDrawLine::Destroy() {
    Memory::Destroy(m_node.Get());
    m_node = nullptr;
    // The draw methods and line() look only at this reference, so it has to be cleared along with
    // the node.
    m_line = nullptr;
}

Engine::LineRenderer* TestDrawLine::line() const {
    return m_line.Get();
}

}  // namespace QVGame
