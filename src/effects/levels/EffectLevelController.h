#pragma once
// The quality level of an effect instance whose nodes belong to levels 1 (fewest shown) to
// 10. Raising the level merges a richer template of the same effect into the instance and
// activates what it brings; lowering it deactivates the listed nodes above the new level.
// Registered in EffectManager from its first run until destroyed.
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class EffectLevelController : public Engine::Component {
public:
    struct EffectLevelInfo {
        Engine::Ref<Engine::Node> node;
        int level = 0;  // the lowest level at which the node shows
    };

    std::string code;
    int level = 0;
    std::vector<EffectLevelInfo> nodeList;

    void Change(int lv, Engine::Node* templateNode);
    void Upgrade(int lv, Engine::Node* templateNode);
    void Demote(int lv);
    int FixLevel(int lv);
    // By level; entries of one level by their paths below this node.
    void SortList();

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
