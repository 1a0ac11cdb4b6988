#pragma once
// Scene objects of a map under integer keys, as two parallel lists authored with the map.
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class MapSubGroupsFinder : public Engine::Component {
public:
    std::vector<int> keys;
    std::vector<Engine::Ref<Engine::Node>> values;
};

}  // namespace QVGame
