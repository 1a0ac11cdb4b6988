/*
 * Resolves an index to a material and writes the texture with its offset and scale into it.
 * CloneMaterial records pairs of listed material and copy in m_materialInstances; SetTexture uses
 * these pairs to reach the copy, and OnDestroyed uses them to destroy it. Before CloneMaterial has
 * run, a swap writes into the listed material itself.
 */
#include "effects/parts/EffectControlTexture.h"

#include "graphics/Renderer.h"
#include "scene/Node.h"

namespace QVGame {

void EffectControlTexture::SetTexture(int index, Engine::Texture* texture,
                                      const Engine::Vector2& uvOffset,
                                      const Engine::Vector2& uvScale) {
    Engine::Material* target = nullptr;
    // An index inside cloneMaterials is settled there: an empty entry ends the call and does not
    // fall back to materials.
    if (index >= 0 && index < int(cloneMaterials.size())) {
        target = cloneMaterials[size_t(index)].Get();
    } else if (index >= 0 && index < int(materials.size())) {
        target = materials[size_t(index)].Get();
        // Once cloned, the renderers no longer use the listed material, so the write has to go to
        // its copy.
        for (auto& [listed, copy] : m_materialInstances)
            if (listed.Raw() == target && copy) target = copy.Get();
    }
    if (!target) return;
    target->mainTexture(texture);
    // Offset and scale of "_MainTex" live in "_MainTex_ST": scale in xy, offset in zw.
    target->SetVector("_MainTex_ST", Engine::Vector4(uvScale.x, uvScale.y, uvOffset.x, uvOffset.y));
}

void EffectControlTexture::SetTexture(int index, Engine::Texture* texture,
                                      const Engine::Vector4& uvRect) {
    SetTexture(index, texture, Engine::Vector2(uvRect.x, uvRect.y),
               Engine::Vector2(uvRect.z, uvRect.w));
}

void EffectControlTexture::CloneMaterial() {
    if (cloned_) return;
    cloned_ = true;
    for (auto& c : node()->GetComponentsInChildren(Engine::TypeOf<Engine::Renderer>(), false)) {
        auto* r = static_cast<Engine::Renderer*>(c.Get());
        Engine::Material* shared = r ? r->sharedMaterial() : nullptr;
        if (!shared) continue;
        bool listed = false;
        for (auto& m : materials) listed = listed || m.Raw() == shared;
        if (!listed) continue;
        Engine::Ref<Engine::Material> copy;
        // A second renderer with the same material takes the copy made for the first, so one
        // SetTexture reaches both.
        for (auto& [from, to] : m_materialInstances)
            if (from.Raw() == shared) copy = to;
        if (!copy) {
            copy = Engine::Ref<Engine::Material>(r->material());  // the renderer's own copy
            m_materialInstances.push_back({Engine::Ref<Engine::Material>(shared), copy});
        }
        r->sharedMaterial(copy.Get());
    }
}

void EffectControlTexture::OnDestroyed() {
    for (auto& [from, copy] : m_materialInstances)
        if (copy) Engine::Object::Destroy(copy.Get());
    // Dropping the pairs also releases the references to the listed materials, which are not
    // destroyed here.
    m_materialInstances.clear();
}

}  // namespace QVGame
