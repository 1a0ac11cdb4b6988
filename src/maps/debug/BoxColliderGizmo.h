#pragma once
// Outlines of its object's box colliders (taken when it wakes) in `lineColor`, drawn after
// each camera renders, with `lineMaterial` or the shared line material.
#include <vector>

#include "base/Maths.h"
#include "base/Ref.h"
#include "graphics/Material.h"
#include "physics/BoxCollider.h"
#include "scene/Component.h"

namespace QVGame {

class BoxColliderGizmo : public Engine::Component {
public:
    Engine::Color lineColor{1, 0, 0, 1};
    Engine::Ref<Engine::Material> lineMaterial;
    QV_TRANSIENT std::vector<Engine::Ref<Engine::BoxCollider>> boxColliders;

    // The default line material shared by all gizmos.
    static Engine::Material* CreateLineMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    int drawId_ = 0;
};

}  // namespace QVGame
