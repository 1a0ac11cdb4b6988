#pragma once
// Marks a node that hangs on a model without being part of it (an effect node on a bone).
#include <string>

#include "scene/Component.h"

namespace QVGame {

class ModelNodeMark : public Engine::Component {
public:
    std::string key;
    std::string info;
};

}  // namespace QVGame
