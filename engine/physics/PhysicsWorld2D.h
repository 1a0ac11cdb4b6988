#pragma once
// The one 2D world behind the physics components: engine-internal, main thread only.
#include <vector>

#include <box2d/box2d.h>

#include "base/Maths.h"
#include "physics/ContactQueue.h"

namespace Engine {
class Collider2D;
class Node;
}  // namespace Engine

namespace qv {

// What a body knows of the node it moves.
struct BodyLink {
    Engine::Node* node = nullptr;
    b2Body* body = nullptr;
    b2Vec2 position{0, 0};  // the node's pose as last read or written
    float angle = 0;
};

// Raises Engine::ArgumentError naming the property when v is not finite.
void CheckFinite(float v, const char* what);
// A half extent or radius that Box2D can take: at least its linear slop.
float Extent(float v);
b2Fixture* AddFixture(b2Body* body, const b2Shape& shape);

class PhysicsWorld2D {
public:
    // Made on first use; it then steps in every fixed step of the frame.
    static PhysicsWorld2D& Get();

    b2World& world() { return world_; }
    BodyLink* CreateBody(Engine::Node* node, b2BodyType type);
    void DestroyBody(BodyLink* link);
    void AddCollider(Engine::Collider2D* c);
    void RemoveCollider(Engine::Collider2D* c);

    // Bodies take the poses their nodes have now (rebuilding shapes whose scale changed).
    void ReadPoses();
    // One step: poses in, the solver, poses out, then the contacts to the components. Refused
    // (false) inside another step or its deliveries, and for a step that is not positive.
    bool Step(float dt);
    bool autoSimulation = true;

private:
    PhysicsWorld2D();
    void WritePoses();
    b2World world_;
    ContactQueue contacts_;
    std::vector<Engine::Collider2D*> colliders_, rescaled_;
    bool busy_ = false;
};

}  // namespace qv
