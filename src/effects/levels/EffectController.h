#pragma once
// Installs packs of child nodes, one pack a level, under the parent paths its metadata lists,
// and removes the packs above a limit. Packs are matched to metadataList by index; packs
// beyond the list are passed over.
#include <string>
#include <vector>

#include "effects/levels/EffectMetadata.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class EffectController : public Engine::Component {
public:
    std::vector<EffectMetadata> metadataList;

    void SetupPacks(const std::vector<Engine::Ref<Engine::Node>>& packs);
    void UninstallPack(int limitLv);
    // The text before the last "/", or "" without one.
    std::string GetParentPath(const std::string& childPath);
    void OnLimitLevelChanged(int level);
};

}  // namespace QVGame
