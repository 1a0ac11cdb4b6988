/*
 * Binds a mesh to bones that already exist by resolving each bone path from the node's parent.
 */
#include "models/bones/ModelAutoSkinned.h"

#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

void ModelAutoSkinned::ForceUpdate() {
    if (!Engine::Object::IsValid(mesh.Raw()) || materials.empty() || bonePaths.empty()) return;
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    auto* skin = node()->GetOrAddComponent<Engine::SkinnedMeshRenderer>();
    skin->sharedMesh(mesh.Raw());
    skin->bones.clear();
    // One entry is added per path, in order, because skin weights refer to bones by index.
    for (const auto& path : bonePaths) skin->bones.emplace_back(parent->Find(path));
    skin->rootBone = Engine::Ref<Engine::Transform>(parent->Find(rootBontPath));
}

}  // namespace QVGame
