/*
 * Trades a lightmapped static mesh for an instantiated skinned copy. Start calls Apply when
 * autoApply is set; otherwise a script has to. Apply makes the copy, checks that both meshes fit,
 * settles layers or visibility, then hands material and lightmap data to the copy.
 */
#include "maps/structure/MapAnimator.h"

#include "animation/SkinnedMeshRenderer.h"
#include "graphics/LightmapSettings.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace QVGame {

MapAnimator::MapAnimator() = default;
MapAnimator::~MapAnimator() = default;

void MapAnimator::Start() {
    if (autoApply) Apply();
}

void MapAnimator::Apply() {
    if (applied) return;
    // Set before the checks, so a failed attempt, even with an empty replaceObject, is not
    // repeated.
    applied = true;
    if (!replaceObject) return;
    Engine::Node* copy = Engine::Node::Instantiate(replaceObject.Get(), transform());
    auto skinnedList = copy->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false);
    Engine::SkinnedMeshRenderer* skinned = skinnedList.empty() ? nullptr : skinnedList.front();
    auto* mesh = node()->GetComponent<Engine::MeshRenderer>();
    // A negative index means there is no lightmap to hand over. Testing before the layers change
    // leaves the static mesh as it was on failure.
    if (!skinned || !mesh || mesh->lightmapIndex() < 0) {
        Engine::Object::DestroyImmediate(copy);
        return;
    }
    if (castShadow) {
        node()->layer(Engine::Layers::NameToLayer("FakeShadow"));
        skinned->node()->layer(Engine::Layers::NameToLayer("NotCastShadow"));
    } else {
        mesh->enabled(false);
    }
    skinned->sharedMaterial(mesh->sharedMaterial());
    skinned->lightmapIndex(mesh->lightmapIndex());
    skinned->lightmapScaleOffset(mesh->lightmapScaleOffset());
    // The mask travels in a property block, so the material shared with the static mesh stays
    // unchanged.
    Engine::Ref<Engine::MaterialPropertyBlock> block(new Engine::MaterialPropertyBlock());
    const Engine::LightmapData* slot = Engine::LightmapSettings::Slot(mesh->lightmapIndex());
    if (slot && slot->shadowMask) block->SetTexture("qv_ShadowMask", slot->shadowMask.Get());
    skinned->SetPropertyBlock(block.Get());
    copy->transform()->localPosition({0, 0, 0});
    copy->transform()->localEulerAngles({90, 0, 0});
    copy->transform()->localScale({1, 1, 1});
}

}  // namespace QVGame
