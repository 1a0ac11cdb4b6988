/*
 * Draws the box colliders gathered in Awake through a step that is registered with DebugLines
 * between OnEnable and OnDisable. At each draw it picks a material, sets its pass and outlines the
 * boxes under the node's current matrix.
 */
#include "maps/debug/BoxColliderGizmo.h"

#include "graphics/Lines.h"
#include "maps/debug/DebugLines.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

Engine::Material* BoxColliderGizmo::CreateLineMaterial() {
    // The game's registered line shader, else its plain effect shader as it is; a client whose
    // registry holds neither (no shader bundle yet) draws with the engine's own line material.
    if (ShaderManager::HasShader("Hidden/Internal-Colored"))
        return DebugLines::SharedMaterial(ShaderManager::Get("Hidden/Internal-Colored"));
    // HasShader is asked before Get, so only registered names are fetched.
    if (ShaderManager::HasShader("QV/EffectBase")) {
        static Engine::Ref<Engine::Material> effect;
        auto* shader = ShaderManager::Get("QV/EffectBase");
        // One material serves all gizmos and is rebuilt only when the registry returns a different
        // shader object.
        if (!effect || effect->shader() != shader)
            effect = Engine::Ref<Engine::Material>(new Engine::Material(shader));
        return effect.Get();
    }
    return DebugLines::SharedMaterial();
}

void BoxColliderGizmo::Awake() {
    // Gathered once: a collider added to the node later is not outlined unless it is put into the
    // list.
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
    // Chosen at each draw, so a change of lineMaterial shows at the next render.
    Engine::Material* material = lineMaterial ? lineMaterial.Get() : CreateLineMaterial();
    if (!Engine::Lines::SetPass(material, 0)) return;
    const auto model = node()->transform()->localToWorldMatrix();
    for (auto& box : boxColliders)
        if (box) DebugLines::Box(model, box->center(), box->size(), lineColor, true);
}

}  // namespace QVGame
