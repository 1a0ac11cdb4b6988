/*
 * Builds and removes a model's spring chains from its entries. DelayApply only records the wish,
 * and Update acts once it differs from what was last applied.
 */
#include "models/spring/BoneChainData.h"

#include "core/Memory.h"
#include "scene/Node.h"

namespace QVGame {

void BoneChainData::Apply(bool enable) {
    // Old chains go first, so applying twice does not double them.
    for (auto& b : m_bones) Memory::Destroy(b.Raw());
    m_bones.clear();
    if (enable)
        for (const auto& entry : data) {
            auto* chain = node()->AddComponent<BoneChain>();
            entry.CopyTo(chain->m_Params);
            chain->root(transform()->Find(entry.boneName));
            m_bones.emplace_back(chain);
        }
    m_apply = m_applied = enable;
}

void BoneChainData::DelayApply(bool enable) {
    m_apply = enable;
}

void BoneChainData::Update() {
    if (m_apply != m_applied) Apply(m_apply);
}

}  // namespace QVGame
