#pragma once
// Optimising an animated hierarchy: the bones below the animator's node leave the model for a
// hidden skeleton that follows it, which the animator poses and skinned renderers bend by;
// exposed bones (by name or by path below the model) and nodes that carry components stay in the
// model, directly under its root, and follow their place in the skeleton. The pose is unchanged.
// Restoring puts every node back where it was. Models without an animator are left alone.
#include <string>
#include <vector>

#include "scene/Node.h"

namespace Engine {

class AnimatorUtility {
public:
    static void OptimizeTransformHierarchy(Node* node,
                                           const std::vector<std::string>& exposedTransforms);
    static void DeoptimizeTransformHierarchy(Node* node);
};

}  // namespace Engine
