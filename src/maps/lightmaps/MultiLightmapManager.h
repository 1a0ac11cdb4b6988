#pragma once
// Shares the engine's 8 lightmap slots between maps loaded at the same time and remembers
// which slots each map holds, so that releasing a map frees only its own. A map whose entries
// do not all find a free slot records -1 for the rest: they show no lightmap and free nothing.
// A process-wide object that scripts switch on with `enable`.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "maps/lightmaps/LightmapTexturesContainer.h"

namespace QVGame {

class MultiLightmapManager : public Engine::RefCounted {
public:
    MultiLightmapManager();
    ~MultiLightmapManager() override;

    static constexpr int kSlotCount = 8;

    QV_PROPERTY static MultiLightmapManager* instance();
    bool enable = false;

    // Gives the map's entries the lowest free slots, once per map id.
    void Setup(const std::string& mapId, const std::vector<LightmapTexturesContainer::Data>& datas);
    // Frees the map's slots: each becomes plain white.
    void Clean(const std::string& mapId);
    // The slot of the map's entry; for a map not yet set up, the slot it would receive now.
    int GetLightMapIndex(const std::string& mapId, int index);
    // The part of the name before its first "_".
    static std::string GetMapIdByName(const std::string& name);
    // The index-th free slot counting from 0, or -1.
    int GetEmptyIndex(int index);
    void SetEmptyIndex(int i, bool isEmpty);

    // The slots each set-up map holds.
    QV_PROPERTY std::map<std::string, std::vector<int>> mapLightmapIndices() const;

private:
    std::array<bool, kSlotCount> m_emptyTextures;
    std::map<std::string, std::vector<int>> m_mapLightmapIndices;
};

}  // namespace QVGame
