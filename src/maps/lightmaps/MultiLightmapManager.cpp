/*
 * Hands out the engine's lightmap slots to maps and takes them back. Two records have to agree:
 * the free flag of each slot and the slot list of each map id. Setup fills both and Clean undoes
 * both, each changing a copy of the engine's slot list and writing the whole list back.
 * GetLightMapIndex turns a baked index into the slot in use.
 */
#include "maps/lightmaps/MultiLightmapManager.h"

#include "graphics/LightmapSettings.h"
#include "graphics/Texture2D.h"

namespace QVGame {
namespace {

Engine::Ref<MultiLightmapManager> s_instance;

// Grows the list but never shortens it; added slots are null until filled.
std::vector<Engine::Ref<Engine::LightmapData>> SlotsOfAtLeast(size_t n) {
    auto slots = Engine::LightmapSettings::lightmaps();
    if (slots.size() < n) slots.resize(n);
    return slots;
}

}  // namespace

MultiLightmapManager::MultiLightmapManager() {
    m_emptyTextures.fill(true);
}

MultiLightmapManager::~MultiLightmapManager() = default;

MultiLightmapManager* MultiLightmapManager::instance() {
    if (!s_instance) s_instance = Engine::MakeRef<MultiLightmapManager>();
    return s_instance.Get();
}

std::map<std::string, std::vector<int>> MultiLightmapManager::mapLightmapIndices() const {
    return m_mapLightmapIndices;
}

// "12_light" gives "12"; a name without an underscore is its own id.
std::string MultiLightmapManager::GetMapIdByName(const std::string& name) {
    auto p = name.find('_');
    return p == std::string::npos ? name : name.substr(0, p);
}

// Scans upward counting free slots: with 0 and 2 taken, index 1 gives 3, because 1 and 3 are the
// first two free. A negative index never matches the count and gives -1.
int MultiLightmapManager::GetEmptyIndex(int index) {
    int seen = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!m_emptyTextures[size_t(i)]) continue;
        if (seen == index) return i;
        ++seen;
    }
    return -1;
}

void MultiLightmapManager::SetEmptyIndex(int i, bool isEmpty) {
    if (i >= 0 && i < kSlotCount) m_emptyTextures[size_t(i)] = isEmpty;
}

void MultiLightmapManager::Setup(const std::string& mapId,
                                 const std::vector<LightmapTexturesContainer::Data>& datas) {
    // Setting up a known id again would claim further slots and lose the record of the first ones,
    // so it has to be cleaned before it can change.
    if (m_mapLightmapIndices.count(mapId)) return;
    std::vector<int> indices(datas.size(), 0);
    auto slots = SlotsOfAtLeast(kSlotCount);
    for (size_t i = 0; i < datas.size(); ++i) {
        // Asking for index 0 each time works because the slot just taken is marked as used below:
        // with only 6 and 7 free, three entries get 6, 7 and -1.
        int s = GetEmptyIndex(0);
        // Out of slots: the entry shows no lightmap, and releasing the map leaves slot 0 (or
        // any other map's slot) alone.
        indices[i] = s;
        if (s < 0) continue;
        auto d = Engine::MakeRef<Engine::LightmapData>();
        d->lightmapColor = datas[i].lightmapColor;
        d->shadowMask = datas[i].shadowMask;
        slots[size_t(s)] = d;
        SetEmptyIndex(s, false);
    }
    m_mapLightmapIndices[mapId] = indices;
    Engine::LightmapSettings::lightmaps(slots);
}

void MultiLightmapManager::Clean(const std::string& mapId) {
    auto it = m_mapLightmapIndices.find(mapId);
    if (it == m_mapLightmapIndices.end()) return;
    auto slots = SlotsOfAtLeast(kSlotCount);
    Engine::Texture* white = Engine::Texture2D::whiteTexture();
    for (int s : it->second) {
        if (s < 0) continue;
        auto d = Engine::MakeRef<Engine::LightmapData>();
        d->lightmapColor = white;
        d->shadowMask = white;
        slots[size_t(s)] = d;
        SetEmptyIndex(s, true);
    }
    m_mapLightmapIndices.erase(it);
    Engine::LightmapSettings::lightmaps(slots);
}

int MultiLightmapManager::GetLightMapIndex(const std::string& mapId, int index) {
    auto it = m_mapLightmapIndices.find(mapId);
    // Agrees with a later Setup, which takes the lowest free slot once per entry and so gives
    // entry n the n-th free slot.
    if (it == m_mapLightmapIndices.end()) return GetEmptyIndex(index);
    if (index < 0 || size_t(index) >= it->second.size()) return -1;
    return it->second[size_t(index)];
}

}  // namespace QVGame
