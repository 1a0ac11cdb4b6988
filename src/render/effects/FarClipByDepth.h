#pragma once
// Before the scene camera's opaque pass, draws a full-screen triangle in three layers with
// "QV/FarClipByDepth"; the shader reads each vertex's layer from its z and the three depths
// from "_Depths". The three-layer mesh is shared by every instance and kept for the process.
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "scene/Component.h"

namespace QVGame {

class FarClipByDepth : public Engine::Component {
public:
    FarClipByDepth();
    ~FarClipByDepth() override;

    float depth1 = 0;
    float depth2 = 0;
    float depth3 = 0;

    // Stores the depths and, once the material exists, sets "_Depths" = (d1, d2, d3, 0).
    void SetDepth(float d1, float d2, float d3);
    // "3 Layer Fullscreen Triangle": layer k at z = k, corners (-1, -1), (-1, 3), (3, -1).
    QV_PROPERTY static Engine::Mesh* fullscreenTriangle3Layer();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::CommandBuffer> m_command;
    Engine::Ref<Engine::Material> m_material;
};

}  // namespace QVGame
