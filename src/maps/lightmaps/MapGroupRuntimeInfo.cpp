/*
 * Restores baked rendering data on the renderers and materials of a map group at wake-up. Awake
 * takes one of two paths for the lightmap indices: as baked, or translated through
 * MultiLightmapManager with the map id read from the parent node's name. Material arrays are then
 * written the same way on both paths.
 */
#include "maps/lightmaps/MapGroupRuntimeInfo.h"

#include "maps/lightmaps/MultiLightmapManager.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

MapGroupRuntimeInfo::MapGroupRuntimeInfo() = default;
MapGroupRuntimeInfo::~MapGroupRuntimeInfo() = default;

void MapGroupRuntimeInfo::LightmapInfoSimple::Apply() {
    if (renderer) renderer->lightmapIndex(lightmapIndex);
}

// Works whether or not the map has been set up yet: for an unknown map the manager predicts the
// slots Setup will hand out, which holds as long as no other map takes or frees slots in between.
// With slots 0 and 1 taken, baked index 1 becomes 3 either way.
void MapGroupRuntimeInfo::LightmapInfoSimple::Apply(const std::string& mapId) {
    if (renderer)
        renderer->lightmapIndex(
            MultiLightmapManager::instance()->GetLightMapIndex(mapId, lightmapIndex));
}

void MapGroupRuntimeInfo::LightmapInfo::Apply() {
    if (!renderer) return;
    renderer->lightmapIndex(lightmapIndex);
    renderer->lightmapScaleOffset(lightmapScaleOffset);
}

void MapGroupRuntimeInfo::LightmapInfo::Apply(const std::string& mapId) {
    if (!renderer) return;
    renderer->lightmapIndex(
        MultiLightmapManager::instance()->GetLightMapIndex(mapId, lightmapIndex));
    renderer->lightmapScaleOffset(lightmapScaleOffset);
}

void MapGroupRuntimeInfo::MaterialInfo::Apply() {
    if (!material) return;
    // An empty list writes nothing, so the material keeps the array and count it had.
    if (!emissionColorAdds.empty()) {
        material->SetInt("_EmissionColorAddArray_Num", int(emissionColorAdds.size()));
        material->SetColorArray("_EmissionColorAddArray", emissionColorAdds);
    }
    // Main colours go out only together with multipliers and never as a shorter list: with 2 main
    // colours and 3 multipliers, the whole list becomes 3 whites.
    if (!emissionColorMuls.empty()) {
        material->SetInt("_EmissionColorMulArray_Num", int(emissionColorMuls.size()));
        material->SetColorArray("_EmissionColorMulArray", emissionColorMuls);
        if (mainColors.size() < emissionColorMuls.size())
            mainColors.assign(emissionColorMuls.size(), Engine::Color(1, 1, 1, 1));
        material->SetInt("_MainColorArray_Num", int(mainColors.size()));
        material->SetColorArray("_MainColorArray", mainColors);
    }
    if (!amplitudeParams.empty()) {
        material->SetInt("_AmplitudeParamArray_Num", int(amplitudeParams.size()));
        material->SetVectorArray("_AmplitudeParamArray", amplitudeParams);
    }
}

void MapGroupRuntimeInfo::AnyMaterialParams::Apply() {
    if (!material || uniformValue.empty()) return;
    material->SetInt(uniformName + "_Num", int(uniformValue.size()));
    material->SetVectorArray(uniformName, uniformValue);
}

void MapGroupRuntimeInfo::Awake() {
    if (MultiLightmapManager::instance()->enable) {
        // The id comes from the map's root, which is this group's parent; without a parent the id
        // is empty.
        Engine::Transform* parent = transform()->parent();
        std::string mapId =
            MultiLightmapManager::GetMapIdByName(parent ? parent->node()->name() : std::string());
        for (auto& i : lightmapInfoSimples)
            if (i) i->Apply(mapId);
        for (auto& i : lightmapInfos)
            if (i) i->Apply(mapId);
    } else {
        for (auto& i : lightmapInfoSimples)
            if (i) i->Apply();
        for (auto& i : lightmapInfos)
            if (i) i->Apply();
    }
    for (auto& i : materialInfos)
        if (i) i->Apply();
    for (auto& i : anyMaterialParams)
        if (i) i->Apply();
}

}  // namespace QVGame
