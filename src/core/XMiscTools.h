#pragma once
#include <string>

#include "scene/Node.h"

namespace QVGame {

class XMiscTools {
public:
    // The path of node below root, as XSceneObjectTools.GetPathBySceneObject gives it; the
    // empty text for none.
    static std::string GetSceneObjectPath(Engine::Node* node, Engine::Node* root);
};

}  // namespace QVGame
