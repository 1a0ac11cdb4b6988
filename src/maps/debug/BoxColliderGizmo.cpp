#include "maps/debug/BoxColliderGizmo.h"

#include "graphics/Lines.h"
#include "maps/debug/DebugLines.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

Engine::Material* BoxColliderGizmo::CreateLineMaterial() {
    return DebugLines::SharedMaterial();
}

void BoxColliderGizmo::Awake() {
    for (auto& c : node()->GetComponents(Engine::TypeOf<Engine::BoxCollider>()))
        boxColliders.emplace_back(static_cast<Engine::BoxCollider*>(c.Get()));
}

void BoxColliderGizmo::OnEnable() {
    Engine::Ref<BoxColliderGizmo> self(this);
    drawId_ = DebugLines::AfterEachRender([self] {
        if (self) self->Draw();
    });
}

void BoxColliderGizmo::OnDisable() {
    DebugLines::Remove(drawId_);
}

void BoxColliderGizmo::Draw() {
    if (boxColliders.empty()) return;
    Engine::Material* material = lineMaterial ? lineMaterial.Get() : CreateLineMaterial();
    if (!Engine::Lines::SetPass(material, 0)) return;
    const auto model = node()->transform()->localToWorldMatrix();
    for (auto& box : boxColliders)
        if (box) DebugLines::Box(model, box->center(), box->size(), lineColor, true);
}

}  // namespace QVGame
