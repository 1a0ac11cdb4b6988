/*
 * Puts the script-facing 2D calls on top of the single PhysicsWorld2D. Raycast and OverlapPoint
 * first call ReadPoses, so that bodies match nodes moved since the last step, and then run a Box2D
 * query whose callback filters by layer and keeps the result. Gravity and autoSimulation go
 * straight to the world, and Simulate leaves the decision to its Step.
 */
#include "physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "physics/PhysicsWorld2D.h"
#include "scene/Node.h"

namespace Engine {
namespace {

constexpr float kReach = 1e6f;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool InMask(b2Fixture* f, int mask) {
    Collider2D* c = ColliderOf(f);
    return c && c->node() && (uint32_t(mask) & (1u << c->node()->layer()));
}

// Box2D reports fixtures along a ray in no fixed order. Returning the hit's fraction shortens the
// ray to that hit, so a later report is nearer and may overwrite the fields; -1 leaves the ray as
// it was.
struct Nearest : b2RayCastCallback {
    int mask;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        if (!InMask(f, mask)) return -1;  // passed over
        fixture = f, point = p, normal = n, fraction = fr;
        return fr;  // only nearer hits from here on
    }
};

struct Holder : b2QueryCallback {
    b2Vec2 point;
    int mask;
    Collider2D* found = nullptr;
    // True goes on with the search and false ends it, so among overlapping shapes the first one
    // reported wins.
    bool ReportFixture(b2Fixture* f) override {
        if (!InMask(f, mask) || !f->TestPoint(point)) return true;
        found = ColliderOf(f);
        return false;
    }
};

}  // namespace

Vector2 Physics2D::gravity() {
    b2Vec2 g = qv::PhysicsWorld2D::Get().world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::gravity(const Vector2& value) {
    qv::CheckFinite(value.x, "gravity");
    qv::CheckFinite(value.y, "gravity");
    auto& w = qv::PhysicsWorld2D::Get().world();
    w.SetGravity(b2Vec2(value.x, value.y));
    // Bodies at rest would otherwise sleep through the change.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool Physics2D::autoSimulation() {
    return qv::PhysicsWorld2D::Get().autoSimulation;
}

void Physics2D::autoSimulation(bool value) {
    qv::PhysicsWorld2D::Get().autoSimulation = value;
}

std::optional<RaycastHit2D> Physics2D::Raycast(const Vector2& origin, const Vector2& direction,
                                               float distance, int layerMask) {
    float len = direction.Magnitude();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(len > 0) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        std::isnan(distance) || distance <= 0)
        return std::nullopt;
    // An infinite distance is accepted and cut down here, which keeps the end point finite.
    distance = std::min(distance, kReach);
    auto& pw = qv::PhysicsWorld2D::Get();
    pw.ReadPoses();
    b2Vec2 from(origin.x, origin.y);
    // From (0, 0) along (0, 2) with distance 5, the length is 2 and the ray ends at (0, 5).
    b2Vec2 to(origin.x + direction.x / len * distance, origin.y + direction.y / len * distance);
    Nearest ray;
    ray.mask = layerMask;
    pw.world().RayCast(&ray, from, to);
    if (!ray.fixture) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = ColliderOf(ray.fixture);
    hit.point = {ray.point.x, ray.point.y};
    hit.normal = {ray.normal.x, ray.normal.y};
    // The fraction is a share of the cut distance: 0.4 of 5 gives 2.
    hit.distance = ray.fraction * distance;
    return hit;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    auto& pw = qv::PhysicsWorld2D::Get();
    pw.ReadPoses();
    Holder q;
    q.point.Set(point.x, point.y);
    q.mask = layerMask;
    b2AABB box;
    // The tree is searched by bounding box, so the point becomes a tiny box. The margin can add
    // candidates but no false hits, because Holder tests the exact point.
    box.lowerBound = q.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = q.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    pw.world().QueryAABB(&q, box);
    return q.found;
}

bool Physics2D::Simulate(float step) {
    if (qv::PhysicsWorld2D::Get().Step(step)) return true;
    qv::LogWarning("Physics2D.Simulate: refused a step of " + std::to_string(step) +
                   " (not positive, or inside a step)");
    return false;
}

}  // namespace Engine
