#pragma once
// The records of a bone-effect template, on its root: each effect node with the path of the
// bone it belongs on and its quality level.
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

struct ModelEffectMetadata {
    Engine::Ref<Engine::Node> effectNode;
    std::string bonePath;
    int level = 0;
};

class ModelEffectInfo : public Engine::Component {
public:
    int skeletonId = 0;
    int totalLevel = 0;
    std::vector<ModelEffectMetadata> metadataList;

    // Each record's last path segment, cut at its last ".".
    std::vector<std::string> GetNodeNames();
};

}  // namespace QVGame
