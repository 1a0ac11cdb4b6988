#pragma once
// Rebuilds a skinned renderer on its node from a mesh and bone paths below the node's parent.
#include <string>
#include <vector>

#include "animation/SkinnedMeshRenderer.h"
#include "graphics/Material.h"

namespace QVGame {

class ModelAutoSkinned : public Engine::Component {
public:
    Engine::Ref<Engine::Mesh> mesh;
    std::vector<Engine::Ref<Engine::Material>> materials;
    std::vector<std::string> bonePaths;
    std::string rootBontPath;

    // Nothing without a live mesh, materials and bone paths, or without a parent. The
    // materials are required but, as before, not given to the renderer.
    void ForceUpdate();
};

}  // namespace QVGame
