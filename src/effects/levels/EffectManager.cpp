#include "effects/levels/EffectManager.h"

#include <algorithm>

#include "effects/levels/EffectLevelController.h"
#include "scene/Node.h"

namespace QVGame {

EffectManager::EffectManager() {}

EffectManager* EffectManager::instance() {
    static Engine::Ref<EffectManager> s_instance(new EffectManager());
    return s_instance.Raw();
}

int EffectManager::limitLevel() const {
    return m_limitLevel;
}

void EffectManager::limitLevel(int value) {
    if (value == m_limitLevel) return;
    m_limitLevel = value;
    levelChangedCallback.Invoke(value);
}

void EffectManager::AddFx(EffectLevelController* fx) {
    made_ = true;
    if (!fx || IsContains(fx)) return;
    allFxs.emplace_back(fx);
}

void EffectManager::RemoveFx(EffectLevelController* fx) {
    std::erase_if(allFxs, [fx](const auto& r) { return r.Raw() == fx; });
}

bool EffectManager::IsContains(EffectLevelController* fx) const {
    return std::any_of(allFxs.begin(), allFxs.end(), [fx](const auto& r) { return r.Raw() == fx; });
}

std::optional<std::vector<Engine::Ref<EffectLevelController>>> EffectManager::GetAllFxList() const {
    if (!made_) return std::nullopt;
    return allFxs;
}

void EffectManager::ClearFx(bool destroy, bool destroyWhole) {
    if (!made_) return;
    if (destroy) {
        auto all = allFxs;  // destruction is deferred, but a snapshot costs little
        for (auto& fx : all) {
            if (!fx) continue;
            if (destroyWhole && fx->node())
                Engine::Object::Destroy(fx->node());
            else
                Engine::Object::Destroy(fx.Get());
        }
    }
    allFxs.clear();
}

}  // namespace QVGame
