/*
 * Makes and destroys the per-texture copies of one shared material, keyed by texture name.
 */
#include "models/gpuskinning/GPUSkinningMaterial.h"

#include "core/Memory.h"

namespace QVGame {

Engine::Material* GPUSkinningMaterial::GetChangeTextureMaterial(Engine::Texture* mainTexture,
                                                                Engine::Texture* flowTexture) {
    if (!Engine::Object::IsValid(mainTexture)) return material.Get();
    // The lookup adds an empty slot for a new name, so a call made while the base material is
    // invalid leaves null there and a later call tries again. Textures with equal names share one
    // variant, and the flow texture counts only when it is made.
    auto& slot = diffTextureMaterials[mainTexture->name()];
    if (!slot && Engine::Object::IsValid(material.Raw())) {
        slot = Engine::Ref<Engine::Material>(new Engine::Material(material.Raw()));
        slot->CopyPropertiesFromMaterial(material.Raw());
        slot->name(material->name() + "_" + mainTexture->name());
        slot->SetTexture("_MainTex", mainTexture);
        if (Engine::Object::IsValid(flowTexture)) slot->SetTexture("_FlowTex", flowTexture);
    }
    return slot.Get();
}

void GPUSkinningMaterial::Destroy() {
    Memory::Destroy(material.Raw());
    for (auto& [name, variant] : diffTextureMaterials) Memory::Destroy(variant.Raw());
    diffTextureMaterials.clear();
}

}  // namespace QVGame
