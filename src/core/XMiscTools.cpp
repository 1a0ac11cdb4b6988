/*
 * Builds a node's path by collecting names up to, but without, root and joining them in reverse;
 * an invalid node gives the empty text.
 */
#include "core/XMiscTools.h"

#include <vector>

#include "scene/Transform.h"

namespace QVGame {

std::string XMiscTools::GetSceneObjectPath(Engine::Node* node, Engine::Node* root) {
    if (!Engine::Object::IsValid(node)) return "";
    std::vector<const std::string*> names{&node->name()};
    for (auto* p = node->transform()->parent(); p && p->node() != root; p = p->parent())
        names.push_back(&p->node()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += **it + "/";
    // names holds at least the node's own name, so there is a last "/" to drop.
    path.pop_back();
    return path;
}

}  // namespace QVGame
