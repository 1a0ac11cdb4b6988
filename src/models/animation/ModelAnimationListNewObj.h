#pragma once
// The data asset behind ModelAnimationListNew: the same list as ModelAnimationList holds on
// itself.
#include <string>
#include <vector>

#include "scene/Object.h"

namespace QVGame {

class ModelAnimationListNewObj : public Engine::Object {
public:
    ModelAnimationListNewObj();

    struct AnimationInfos {
        std::string abPath;
        std::string animPath;
        float clipLength = 0;
    };

    std::string abPath, animCtrlPath, otherInfo;
    std::vector<AnimationInfos> animsList;
};

}  // namespace QVGame
