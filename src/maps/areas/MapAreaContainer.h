#pragma once
// The areas of a map, in the order Lua checks them.
#include <vector>

#include "base/Callback.h"
#include "maps/areas/MapAreaInfo.h"
#include "scene/Component.h"

namespace QVGame {

class MapAreaContainer : public Engine::Component {
public:
    std::vector<Engine::Ref<MapAreaInfo>> areaList;

    // Calls back once per area that holds the point, in list order.
    void ForeachVisibleArea(const Engine::Vector3& point,
                            Engine::Callback<void(MapAreaInfo*)> callback);
};

}  // namespace QVGame
