#pragma once
// One shared material of a GPU-skinned animation in one effect state, with the copies of it
// that draw other main textures (texture swaps), one a main texture name.
#include <map>
#include <string>

#include "graphics/Material.h"
#include "graphics/Texture.h"
#include "models/gpuskinning/GPUSkinningExecuteOncePerFrame.h"

namespace QVGame {

class GPUSkinningMaterial : public Engine::RefCounted {
public:
    Engine::Ref<Engine::Material> material;
    GPUSkinningExecuteOncePerFrame executeOncePerFrame;
    // The bone texture and its size were set on the material and its variants.
    bool isInit = false;
    // The material had a main texture when it was made (the test for a lost one).
    bool hadMainTexture = false;
    QV_HIDDEN std::map<std::string, Engine::Ref<Engine::Material>> diffTextureMaterials;

    // The shared material without a main texture; else the variant for that texture's name,
    // made on the first request as a copy with "_MainTex" (and "_FlowTex" when given) set.
    Engine::Material* GetChangeTextureMaterial(Engine::Texture* mainTexture,
                                               Engine::Texture* flowTexture);
    // Destroys the material and every variant.
    void Destroy();
};

}  // namespace QVGame
