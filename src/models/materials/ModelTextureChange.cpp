/*
 * Swaps textures on the effect's materials by looking a named set up in a map built on demand.
 * Change and Add go through GetOrCreateMaps first, so the textures in use are captured before a
 * set is written over them. Capture and writing pick materials by the same rule, the id from
 * GetModelIdByMSE, and m_curTexInfo remembers the set applied last.
 */
#include "models/materials/ModelTextureChange.h"

#include "animation/SkinnedMeshRenderer.h"
#include "core/XStringTools.h"
#include "graphics/Mesh.h"
#include "models/materials/ModelShaderEffect.h"
#include "scene/Node.h"

namespace QVGame {

const std::string ModelTextureChange::DEFAULT_KEY = "default";

namespace {

std::string CurrentName(const std::optional<ModelTextureChange::TexInfo>& cur) {
    return cur ? cur->name : std::string();
}

}  // namespace

// The node's name wins; without an id there the renderers are searched in list order. When the
// result is empty, callers match the materials whose own names give no id either.
std::string ModelTextureChange::GetModelIdByMSE(ModelShaderEffect* effect) {
    if (!Engine::Object::IsValid(effect)) return "";
    std::string id = XStringTools::SplitPathId(effect->node()->name());
    if (!id.empty()) return id;
    for (auto& r : effect->renderers) {
        auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(r.Get());
        if (!skinned || !skinned->sharedMesh()) continue;
        id = XStringTools::SplitPathId(skinned->sharedMesh()->name());
        if (!id.empty()) return id;
    }
    return "";
}

ModelTextureChange::TexInfo ModelTextureChange::CreateDefaultTexInfo() {
    TexInfo info;
    info.name = DEFAULT_KEY;
    auto* effect = node()->GetComponent<ModelShaderEffect>();
    if (!effect) return info;
    // The id rule of Change, so that "default" holds the textures that Change later writes.
    const std::string id = GetModelIdByMSE(effect);
    for (auto& m : effect->materials()) {
        if (!m || XStringTools::SplitPathId(m->name()) != id) continue;
        info.mainTex = m->GetTexture("_MainTex");
        info.flowTex = m->GetTexture("_FlowTex");
        break;
    }
    return info;
}

std::map<std::string, ModelTextureChange::TexInfo> ModelTextureChange::GetOrCreateMaps() {
    if (!m_texInfoMap) {
        std::map<std::string, TexInfo> map;
        // emplace keeps the first entry: a list of "a", "b", "a" gives two sets, and the second
        // "a" is ignored.
        for (auto& info : texInfoList) map.emplace(info.name, info);
        // A listed set named "default" gives way to the captured one, which Recover must find.
        TexInfo captured = CreateDefaultTexInfo();
        map[DEFAULT_KEY] = captured;
        // The captured set counts as applied, so the first successful Change returns "default".
        m_curTexInfo = captured;
        m_texInfoMap = std::move(map);
    }
    return *m_texInfoMap;
}

std::string ModelTextureChange::Change(const std::string& name) {
    // Called to fill m_texInfoMap, which the next line dereferences; the returned copy is dropped.
    GetOrCreateMaps();
    auto it = m_texInfoMap->find(name);
    if (it == m_texInfoMap->end()) return CurrentName(m_curTexInfo);
    auto* effect = node()->GetComponent<ModelShaderEffect>();
    if (!effect) return CurrentName(m_curTexInfo);
    const std::string id = GetModelIdByMSE(effect);
    const TexInfo& set = it->second;
    for (auto& m : effect->materials()) {
        if (!m || XStringTools::SplitPathId(m->name()) != id) continue;
        if (m->HasProperty("_MainTex")) m->SetTexture("_MainTex", set.mainTex.Get());
        if (set.flowTex && m->HasProperty("_FlowTex")) m->SetTexture("_FlowTex", set.flowTex.Get());
    }
    // The old name must be read before the assignment: going from "default" to "red" returns
    // "default", then on to "blue" returns "red".
    std::string previous = CurrentName(m_curTexInfo);
    m_curTexInfo = set;
    return previous;
}

void ModelTextureChange::Recover() {
    Change(DEFAULT_KEY);
}

bool ModelTextureChange::Add(const TexInfo& info, bool isReplace) {
    if (info.name.empty()) return false;
    GetOrCreateMaps();
    auto it = m_texInfoMap->find(info.name);
    if (it != m_texInfoMap->end()) {
        if (!isReplace) return false;
        // Replacing touches neither the materials nor m_curTexInfo; the new textures show from the
        // next Change to that name. Replacing "default" also alters what Recover applies.
        it->second = info;
        return true;
    }
    m_texInfoMap->emplace(info.name, info);
    return true;
}

bool ModelTextureChange::Contains(const std::string& key) const {
    return m_texInfoMap && m_texInfoMap->count(key);
}

std::optional<ModelTextureChange::TexInfo> ModelTextureChange::GetTexInfo(
    const std::string& name) const {
    if (!m_texInfoMap) return std::nullopt;
    auto it = m_texInfoMap->find(name);
    if (it == m_texInfoMap->end()) return std::nullopt;
    return it->second;
}

}  // namespace QVGame
