/*
 * Keeps one shared list of loaders, matched by pointer, and passes show state and level changes
 * on. Loaders add themselves on start and remove themselves when destroyed. The list counts as
 * absent until the first AddModFx call.
 */
#include "effects/bones/ModelEffectManager.h"

#include <algorithm>

#include "effects/bones/ModelFxLoader.h"
#include "scene/Node.h"

namespace QVGame {

ModelEffectManager* ModelEffectManager::instance() {
    static Engine::Ref<ModelEffectManager> s_instance(new ModelEffectManager());
    return s_instance.Raw();
}

int ModelEffectManager::limitLevel() const {
    return m_limitLevel;
}

void ModelEffectManager::limitLevel(int value) {
    if (value == m_limitLevel) return;
    m_limitLevel = value;
    // The new value is stored first, so a listener that reads limitLevel() already sees it.
    levelChangedCallback.Invoke(value);
}

void ModelEffectManager::AddModFx(ModelFxLoader* loader) {
    made_ = true;
    if (!loader || IsContains(loader)) return;
    allModFx.emplace_back(loader);
    // Overwrites whatever show state the loader had before it registered.
    loader->Show(isShowAll);
}

void ModelEffectManager::RemoveModFx(ModelFxLoader* loader) {
    std::erase_if(allModFx, [loader](const auto& l) { return l.Raw() == loader; });
}

bool ModelEffectManager::IsContains(ModelFxLoader* loader) const {
    return std::any_of(allModFx.begin(), allModFx.end(),
                       [loader](const auto& l) { return l.Raw() == loader; });
}

std::optional<std::vector<Engine::Ref<ModelFxLoader>>> ModelEffectManager::GetAllModFxList() const {
    // No value means nothing was ever added; an empty list means that loaders were added and have
    // since gone.
    if (!made_) return std::nullopt;
    return allModFx;
}

void ModelEffectManager::ClearModFx(bool destroy, bool destroyWhole) {
    if (!made_) return;
    if (destroy)
        for (auto& l : allModFx) {
            if (!l) continue;
            if (destroyWhole && l->node())
                Engine::Object::Destroy(l->node());
            else
                Engine::Object::Destroy(l.Get());
        }
    allModFx.clear();
}

void ModelEffectManager::ShowModFx(bool show) {
    // Works on a copy, so the loop stays valid if the registry changes while a loader is shown.
    auto all = allModFx;
    for (auto& l : all)
        if (l) l->Show(show);
    isShowAll = show;
}

}  // namespace QVGame
