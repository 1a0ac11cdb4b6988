/*
 * Lends a held effect instance to a model and takes it back whole. Hang validates the newcomer,
 * releases the previous instance through Unhang, then spreads the record nodes over the bones and
 * lists in m_nodes what it placed. Unhang works from local copies of that state, gathers the nodes
 * again and ends in the callback or in destruction. ClearEffect and OnDestroyed both go through
 * Unhang.
 */
#include "effects/bones/ModelFxLoaderTemp2.h"

#include "base/Log.h"
#include "effects/bones/ModelEffectInfo.h"
#include "models/bones/ModelNodeMark.h"

namespace QVGame {

Engine::Node* ModelFxLoaderTemp2::hangFxInstance() const {
    return fxTemplateInstance.Get();
}

Engine::Transform* ModelFxLoaderTemp2::effectParent() {
    // The fallback is stored as well as returned, so later calls reuse it until the reference is
    // replaced or becomes empty.
    if (!m_effectParent) m_effectParent = Engine::Ref<Engine::Transform>(transform());
    return m_effectParent.Get();
}

void ModelFxLoaderTemp2::effectParent(Engine::Transform* value) {
    m_effectParent = Engine::Ref<Engine::Transform>(value);
}

bool ModelFxLoaderTemp2::displayAllOnNoParent() const {
    return displayAllOnNoParent_;
}

void ModelFxLoaderTemp2::displayAllOnNoParent(bool value) {
    displayAllOnNoParent_ = value;
}

bool ModelFxLoaderTemp2::Hang(Engine::Node* instance) {
    auto* info = instance ? instance->GetComponent<ModelEffectInfo>() : nullptr;
    auto* level = instance ? instance->GetComponent<EffectLevelControllerNew>() : nullptr;
    // Tested before Unhang, so a rejected instance leaves the held one hanging.
    if (!info || !level) return false;
    if (instance == fxTemplateInstance.Get()) return true;  // already held: nothing changes
    Unhang();
    m_effectLevelController = Engine::Ref<EffectLevelControllerNew>(level);
    fxTemplateInstance = Engine::Ref<Engine::Node>(instance);
    auto& records = info->metadataList;
    // Runs backwards because erase shifts later records down: erasing 2 of 0..3 moves 3 into slot
    // 2, already visited. The instance's own list shrinks, so Unhang does not count these records
    // as lost nodes.
    for (size_t i = records.size(); i-- > 0;) {
        if (records[i].effectNode) continue;
        qv::LogWarning("[ModelFxLoaderTemp2] 模型特效" + instance->name() +
                       "包含空的特效结点，bonePath=" + records[i].bonePath);
        records.erase(records.begin() + long(i));
    }
    // Must precede the reparenting below: the search starts at the instance and reaches the record
    // nodes only while they are still under it.
    if (isSetLayer()) {
        int layer = node()->layer();
        for (auto& c : instance->GetComponentsInChildren(Engine::TypeOf<Engine::Transform>(), true))
            static_cast<Engine::Transform*>(c.Get())->node()->layer(layer);
        instance->layer(layer);
    }
    for (auto& record : records) {
        Engine::Node* fx = record.effectNode.Get();
        Engine::Node* bone = Bone(record.bonePath);
        if (bone) {
            fx->transform()->SetParent(bone->transform(), false);
        } else if (!displayAllOnNoParent_) {
            // A node without a bone stays where it is, unmarked and outside m_nodes.
            continue;
        }
        if (!fx->GetComponent<ModelNodeMark>()) fx->AddComponent<ModelNodeMark>();
        m_nodes.emplace_back(fx);
    }
    instance->transform()->SetParent(effectParent(), false);
    m_nodes.emplace_back(instance);
    if (!isShow_)
        for (auto& n : m_nodes)
            if (n) n->SetActive(false);
    TryAddSelf();
    return true;
}

// The loader's own state is cleared before the callback runs, so that a callback that hangs
// the instance again (or another) starts from an empty loader.
void ModelFxLoaderTemp2::Unhang() {
    Engine::Ref<Engine::Node> instance = fxTemplateInstance;
    fxTemplateInstance = nullptr;
    auto nodes = std::move(m_nodes);
    // A moved-from vector has unspecified contents, hence the explicit clear.
    m_nodes.clear();
    m_effectLevelController = nullptr;
    TryRemoveSelf();

    bool broken = false;
    auto* info = instance ? instance->GetComponent<ModelEffectInfo>() : nullptr;
    if (info) {
        for (auto& record : info->metadataList) {
            // The loop goes on after a lost node, so the surviving ones return under the instance
            // and share its fate.
            if (record.effectNode)
                record.effectNode->transform()->SetParent(instance->transform(), false);
            else
                broken = true;
        }
    } else {
        // The instance is gone: what it lent stays on the bones unless taken down here.
        for (auto& n : nodes)
            if (n) Engine::Object::Destroy(n.Get());
    }
    if (!instance) return;
    if (onEffectUnhang && !broken) {
        onEffectUnhang(instance.Get(), loaderKey);
        return;
    }
    qv::LogWarning(onEffectUnhang ? "[ERROR] 特效完整性已经被破坏！这边直接删除。"
                                  : "[ERROR] 没有指定 onEffectUnhang 回调！这边直接删除。");
    Engine::Object::Destroy(instance.Get());
}

void ModelFxLoaderTemp2::ClearEffect() {
    // Comes first because it still needs the callback and key dropped below.
    Unhang();
    m_effectParent = nullptr;
    onEffectUnhang = nullptr;
    loaderKey.clear();
}

void ModelFxLoaderTemp2::OnDestroyed() {
    ClearEffect();
}

void ModelFxLoaderTemp2::Update() {
    DoUpdate();
}

void ModelFxLoaderTemp2::DoUpdate() {}

}  // namespace QVGame
