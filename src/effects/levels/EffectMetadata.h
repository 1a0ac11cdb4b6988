#pragma once
// One level pack of an EffectController: its level and, for each child of the pack, the path
// below the controller at which that child is installed (ending in the child's own name).
#include <string>
#include <vector>

namespace QVGame {

struct EffectMetadata {
    int level = 0;
    std::vector<std::string> effectList;
};

}  // namespace QVGame
