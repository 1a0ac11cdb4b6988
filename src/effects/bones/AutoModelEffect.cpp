/*
 * Filters a template's records by level, finds each bone by path and keeps the copies in
 * effectNodes, which DestroyEffects empties. The limit is read once per CreateEffects call. Awake
 * subscribes to the shared manager and OnDestroyed unsubscribes.
 */
#include "effects/bones/AutoModelEffect.h"

#include "core/XSceneObjectTools.h"
#include "effects/bones/ModelEffectInfo.h"
#include "effects/bones/ModelEffectManager.h"
#include "scene/Transform.h"

namespace QVGame {

void AutoModelEffect::Awake() {
    listener_ = Engine::Callback<void(int)>([this](int level) { OnLimitLevelChanged(level); });
    ModelEffectManager::instance()->levelChangedCallback.Add(listener_);
}

void AutoModelEffect::OnDestroyed() {
    DestroyEffects();
    // The callback captures this, so it must not stay registered after the component is gone;
    // listener_ is kept to name the same callback here.
    ModelEffectManager::instance()->levelChangedCallback.Remove(listener_);
}

void AutoModelEffect::OnLimitLevelChanged(int level) {
    (void)level;
}

void AutoModelEffect::CreateEffects() {
    auto* info = modelEffect ? modelEffect->GetComponent<ModelEffectInfo>() : nullptr;
    if (!info) return;
    int limit = ModelEffectManager::instance()->limitLevel();
    for (auto& record : info->metadataList) {
        // With the limit at 10, a record of level 10 is hung and one of level 11 is skipped.
        if (record.level > limit || !record.effectNode) continue;
        // The bone is the record's path without its last segment (the node's own name).
        size_t at = record.bonePath.rfind('/');
        // "Root/Hand/_fx" looks up "Root/Hand"; a path without a slash hangs the copy on the model
        // itself.
        Engine::Transform* bone = at == std::string::npos
                                      ? transform()
                                      : transform()->Find(record.bonePath.substr(0, at));
        if (!bone) continue;
        Engine::Node* copy = Engine::Node::Instantiate(record.effectNode.Get(), bone);
        Engine::Transform* from = record.effectNode->transform();
        copy->transform()->localPosition(from->localPosition());
        copy->transform()->localRotation(from->localRotation());
        copy->transform()->localScale(from->localScale());
        copy->name(record.effectNode->name());
        // Appends to what is already there, so a fresh set needs DestroyEffects first.
        effectNodes.emplace_back(copy);
    }
}

void AutoModelEffect::DestroyEffects() {
    for (auto& n : effectNodes)
        if (n) Engine::Object::Destroy(n.Get());
    effectNodes.clear();
}

}  // namespace QVGame
