/*
 * Swaps a model's whole material array for a named set and remembers which set is current. The map
 * is built once, on first use, so later edits to matInfoList are not picked up.
 */
#include "models/materials/ModelMaterialChange.h"

#include "animation/SkinnedMeshRenderer.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

const std::string ModelMaterialChange::DEFAULT_KEY = "default";

Engine::SkinnedMeshRenderer* ModelMaterialChange::SkinnedMesh() const {
    Engine::Transform* mesh = transform()->Find("mesh");
    return mesh ? mesh->node()->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
}

ModelMaterialChange::MatInfo ModelMaterialChange::CreateDefaultTexInfo() {
    MatInfo info;
    info.name = DEFAULT_KEY;
    if (auto* r = SkinnedMesh()) info.mats = r->materials();
    return info;
}

std::map<std::string, ModelMaterialChange::MatInfo> ModelMaterialChange::GetOrCreateMaps() {
    if (!m_matInfoMap) {
        std::map<std::string, MatInfo> map;
        // The first of several entries with the same name wins, because emplace keeps an existing
        // key.
        for (auto& info : matInfoList) map.emplace(info.name, info);
        MatInfo captured = CreateDefaultTexInfo();
        // Overwrites a listed set that is also called "default", so Reset returns to the captured
        // materials.
        map[DEFAULT_KEY] = captured;
        m_curMatInfo = captured;
        m_matInfoMap = std::move(map);
    }
    return *m_matInfoMap;
}

std::string ModelMaterialChange::Change(const std::string& name) {
    GetOrCreateMaps();
    // Copied before m_curMatInfo is replaced below, since the old name is what the caller gets.
    std::string current = m_curMatInfo ? m_curMatInfo->name : std::string();
    auto it = m_matInfoMap->find(name);
    auto* r = SkinnedMesh();
    if (it == m_matInfoMap->end() || !r) return current;
    r->sharedMaterials(it->second.mats);
    m_curMatInfo = it->second;
    return current;
}

void ModelMaterialChange::Reset() {
    Change(DEFAULT_KEY);
}

}  // namespace QVGame
