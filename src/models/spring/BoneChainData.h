#pragma once
// The spring chains of a model: one BoneChain per entry of `data`, added or removed at once
// (Apply) or at the next update (DelayApply). Each chain gets its own copy of its entry.
#include <vector>

#include "models/spring/BoneChain.h"

namespace QVGame {

class BoneChainData : public Engine::Component {
public:
    std::vector<BoneChainParams> data;

    void Apply(bool enable);
    void DelayApply(bool enable);

    QV_TRANSIENT std::vector<Engine::Ref<BoneChain>> m_bones;
    QV_TRANSIENT bool m_apply = false, m_applied = false;

protected:
    QV_HIDDEN void Update() override;
};

}  // namespace QVGame
