#pragma once
// The parts of a model assembled from parts: data for the scripts.
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

struct ModelCombinerInfo {
    std::string abPath;
    int priority = 1;
};

class ModelCombiner : public Engine::Component {
public:
    Engine::Ref<Engine::Node> mainModel;
    std::vector<ModelCombinerInfo> modelsInfos;
    std::vector<Engine::Ref<Engine::Node>> modelParts;
};

}  // namespace QVGame
