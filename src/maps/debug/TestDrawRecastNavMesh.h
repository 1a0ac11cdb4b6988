#pragma once
// A view of the current map's navigation geometry on its object: one mesh with a colour per
// vertex (cycling through 64 shades), rebuilt when enabled and on UpdateGenGeomInfo, which
// destroys the previous mesh and material. Nothing without loaded navigation; geometry without
// vertices or triangles logs "NavMesh build errer".
#include "base/Ref.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "scene/Component.h"

namespace QVGame {

class TestDrawRecastNavMesh : public Engine::Component {
public:
    void UpdateGenGeomInfo();
    // Hides the view (its renderer is disabled).
    void Clear();

protected:
    void OnEnable() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Mesh> mesh_;
    Engine::Ref<Engine::Material> material_;
};

}  // namespace QVGame
