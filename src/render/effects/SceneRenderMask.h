#pragma once
// On a camera: before its opaque pass, draws the screen rectangles Lua reports at the device's
// nearest depth with "QV/DepthMask", so that what the UI covers is not shaded underneath.
// Lua records a block (BeginBlock, AddBlock per rectangle, EndBlock); the buffer replays it
// every frame until the next block. The statics act on the component that woke last.
#include <vector>

#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "scene/Component.h"

namespace QVGame {

class SceneRenderMask : public Engine::Component {
public:
    SceneRenderMask();
    ~SceneRenderMask() override;

    QV_PROPERTY static SceneRenderMask* s_instance();
    static void BeginBlock();
    // Normalised screen units, origin at the bottom left.
    static void AddBlock(float x, float y, float width, float height);
    static void EndBlock();

    void Begin();
    void Add(float x, float y, float width, float height);
    void End();

    QV_PROPERTY Engine::Mesh* mesh() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::CommandBuffer> m_command;
    Engine::Ref<Engine::Mesh> m_mesh;
    Engine::Ref<Engine::Material> m_material;
    std::vector<Engine::Vector3> m_vertices;
    std::vector<int> m_triangles;
};

}  // namespace QVGame
