#include "effects/levels/EffectLevelControllerNew.h"

#include <algorithm>

namespace QVGame {

void EffectLevelControllerNew::Start() {
    if (!chosen_) m_currentLevel = maxLevel;
}

int EffectLevelControllerNew::currentLevel() const {
    return m_currentLevel;
}

void EffectLevelControllerNew::Change(int lv) {
    int target = std::max(1, std::min(lv, maxLevel));
    if (target == m_currentLevel) return;
    for (auto& entry : nodeList) {
        if (!entry.node) continue;
        bool show = target >= entry.level;
        if (show == entry.actived) continue;
        entry.actived = show;
        entry.node->SetActive(show);
    }
    m_currentLevel = target;
    chosen_ = true;
}

}  // namespace QVGame
