#pragma once
// The level switch of a self-contained effect whose template holds the nodes of every level:
// a change only shows the nodes of levels up to the new one and hides the rest. It starts at
// maxLevel, unless a level was chosen before it first ran, which is kept.
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class EffectLevelControllerNew : public Engine::Component {
public:
    struct EffectLevelInfo {
        Engine::Ref<Engine::Node> node;
        int level = 0;
        // The visibility last given; templates store each node's real active state here.
        bool actived = false;
    };

    int maxLevel = 0;
    std::vector<EffectLevelInfo> nodeList;

    // Clamped to 1..maxLevel.
    void Change(int lv);
    QV_PROPERTY int currentLevel() const;

protected:
    QV_HIDDEN void Start() override;

private:
    int m_currentLevel = 0;
    bool chosen_ = false;
};

}  // namespace QVGame
