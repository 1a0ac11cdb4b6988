#pragma once
// Pre-draws the GPU-skinning shader once with each keyword set that Lua expects, at a moment
// of its choosing (a loading screen), so that GPUs whose drivers compile a variant at its first
// draw do it then and not when a character first shows. Works on Adreno and Mali devices only:
// in the first frame it draws the full-screen triangle with one material a set through the
// scene camera, in the next it frees them and removes itself. Our shaders have no separate
// instancing variant, so the two instances of an instanced warm-up are two draws.
#include <string>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "scene/Component.h"

namespace QVGame {

class GPUSkinningShaderWarmup : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Material>> m_materials;
    std::vector<std::string> m_keywordsList;  // keyword sets, each "A;B;C"
    bool m_drawInstanced = true;
    static const std::string s_shaderName;

    // Adds one warm-up to the scene camera mover's node; logs "Warmup failed, camera mover not
    // exist!" without the camera rig or its mover.
    static void WarnupKeywords(const std::vector<std::string>& keywordsList, bool drawInstanced);

protected:
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    void Draw();
    void Release();
    Engine::Ref<Engine::CommandBuffer> buffer_;
    Engine::Ref<Engine::Camera> camera_;
};

}  // namespace QVGame
