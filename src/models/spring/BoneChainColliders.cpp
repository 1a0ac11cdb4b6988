/*
 * Moves a particle's position in place so that it stays outside, or inside, a sphere, a capsule or
 * a plane. Each collider works out its shape in world space from its node on every call, then
 * passes it to Sphere or Capsule, or projects onto the plane itself. Nothing is kept between
 * calls, so a moved node counts from the next call.
 */
#include <cmath>

#include "models/spring/BoneChainCollider.h"
#include "models/spring/BoneChainPlaneCollider.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

using Engine::Vector3;

float Dot(const Vector3& a, const Vector3& b) {
    return Vector3::Dot(a, b);
}

// Sets p at distance R + r from the centre, or R - r when inside, along the line it already lies
// on. With R 2, r 1 and p at distance 1.5, p moves out to 3. A p exactly at the centre has no
// direction and stays put, which also avoids dividing by zero.
void Sphere(Vector3& p, float r, const Vector3& centre, float R, bool inside) {
    const Vector3 d = p - centre;
    const float len2 = Dot(d, d);
    if (!inside) {
        const float reach = R + r;
        if (len2 > 0 && len2 < reach * reach) p = centre + d * (reach / std::sqrt(len2));
    } else {
        const float reach = R - r;
        if (len2 > reach * reach && len2 > 0) p = centre + d * (reach / std::sqrt(len2));
    }
}

void Capsule(Vector3& p, float r, const Vector3& c0, const Vector3& c1, float R, bool inside) {
    const Vector3 a = c1 - c0;
    const float aa = Dot(a, a);
    const float t = Dot(p - c0, a);
    // t is the projection on the axis times aa, so 0 and aa mark the two ends and the caps take
    // over beyond them. Equal ends give t 0 and return here, so t / aa below never divides by
    // zero.
    if (t <= 0) return Sphere(p, r, c0, R, inside);
    if (t >= aa) return Sphere(p, r, c1, R, inside);
    const Vector3 d = p - c0 - a * (t / aa);
    const float len2 = Dot(d, d);
    const float reach = inside ? R - r : R + r;
    if (len2 <= 0) return;
    const bool move = inside ? len2 > reach * reach : len2 < reach * reach;
    if (move) {
        const float len = std::sqrt(len2);
        p = p + d * ((reach - len) / len);
    }
}

}  // namespace

void BoneChainColliderBase::Collide(Engine::Vector3& particlePosition, float particleRadius) {
    (void)particlePosition;
    (void)particleRadius;
}

Engine::Vector3 BoneChainColliderBase::Axis() const {
    auto* t = transform();
    switch (m_Direction) {
        case Direction::X:
            return t->right();
        case Direction::Z:
            return t->forward();
        default:
            return t->up();
    }
}

void BoneChainCollider::Collide(Engine::Vector3& particlePosition, float particleRadius) {
    auto* t = transform();
    const float R = m_Radius * std::fabs(t->lossyScale().x);
    // Half the distance between the cap centres in local units: height 4 and radius 1 give 1.
    // TransformPoint brings in the node's scale later, whereas R is scaled by hand above.
    const float h = m_Height / 2 - m_Radius;
    const bool inside = m_Bound == Bound::Inside;
    if (h <= 0) {
        Sphere(particlePosition, particleRadius, t->TransformPoint(m_Center), R, inside);
        return;
    }
    Vector3 along;
    switch (m_Direction) {
        case Direction::X:
            along = {h, 0, 0};
            break;
        case Direction::Z:
            along = {0, 0, h};
            break;
        default:
            along = {0, h, 0};
    }
    Capsule(particlePosition, particleRadius, t->TransformPoint(m_Center - along),
            t->TransformPoint(m_Center + along), R, inside);
}

void BoneChainPlaneCollider::Collide(Engine::Vector3& particlePosition, float particleRadius) {
    (void)particleRadius;  // a plane ignores the particle's size
    const Vector3 normal = Axis();
    // The signed distance along the normal; subtracting that much of the normal lands the particle
    // on the plane.
    const float s = Dot(particlePosition - transform()->TransformPoint(m_Center), normal);
    const bool inside = m_Bound == Bound::Inside;
    if ((!inside && s < 0) || (inside && s > 0)) particlePosition = particlePosition - normal * s;
}

}  // namespace QVGame
