#include "maps/areas/MapAreaContainer.h"

namespace QVGame {

void MapAreaContainer::ForeachVisibleArea(const Engine::Vector3& point,
                                          Engine::Callback<void(MapAreaInfo*)> callback) {
    if (!callback) return;
    // A snapshot: the callback may change the list.
    auto areas = areaList;
    for (auto& area : areas)
        if (area && area->ContainsPoint(point)) callback(area.Get());
}

}  // namespace QVGame
