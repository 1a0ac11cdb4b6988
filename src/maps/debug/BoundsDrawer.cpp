/*
 * Draws box outlines by registering a step with DebugLines while enabled. OnEnable keeps the id it
 * gets, and OnDisable uses that id to take the step out again.
 */
#include "maps/debug/BoundsDrawer.h"

#include "graphics/Lines.h"
#include "maps/debug/DebugLines.h"
#include "physics/BoxCollider.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

void BoundsDrawer::DrawBounds(const Engine::Matrix4x4& matrix, const Engine::Vector3& center,
                              const Engine::Vector3& size) {
    if (!Engine::Lines::SetPass(DebugLines::SharedMaterial(), 0)) return;
    // The final false puts all twelve edges into one Begin and End pair.
    DebugLines::Box(matrix, center, size, Engine::Color(1, 1, 1, 0.2f), false);
}

void BoundsDrawer::OnEnable() {
    Engine::Ref<BoundsDrawer> self(this);
    drawId_ = DebugLines::AfterEachRender([self] {
        if (self) self->DrawColliders();
    });
}

void BoundsDrawer::OnDisable() {
    DebugLines::Remove(drawId_);
}

// Skinned meshes are not drawn here (the engine has none); box colliders are.
void BoundsDrawer::DrawColliders() {
    const auto model = node()->transform()->localToWorldMatrix();
    // The colliders are looked up afresh at each draw, so boxes added or removed while enabled are
    // followed.
    for (auto& c : node()->GetComponents(Engine::TypeOf<Engine::BoxCollider>())) {
        auto* box = static_cast<Engine::BoxCollider*>(c.Get());
        if (box) DrawBounds(model, box->center(), box->size());
    }
}

}  // namespace QVGame
