#pragma once
// The registry of the older bone-effect loaders with the limit level of bone effects and the
// global show state given to each loader as it registers. One instance for the process.
#include <optional>
#include <vector>

#include "base/Callback.h"
#include "scene/Object.h"

namespace QVGame {

class ModelFxLoader;

class ModelEffectManager : public Engine::Object {
public:
    using LevelChangedDelegate = Engine::Callback<void(int)>;

    QV_PROPERTY static ModelEffectManager* instance();

    int globalLevel = 1;
    bool isShowAll = true;
    Engine::Multicast<void(int)> levelChangedCallback{this};

    QV_PROPERTY int limitLevel() const;
    QV_PROPERTY void limitLevel(int value);

    // Registers and gives the loader the global show state.
    void AddModFx(ModelFxLoader* loader);
    void RemoveModFx(ModelFxLoader* loader);
    bool IsContains(ModelFxLoader* loader) const;
    std::optional<std::vector<Engine::Ref<ModelFxLoader>>> GetAllModFxList() const;
    void ClearModFx(bool destroy, bool destroyWhole);
    void ShowModFx(bool show);

private:
    std::vector<Engine::Ref<ModelFxLoader>> allModFx;
    bool made_ = false;
    int m_limitLevel = 10;
};

}  // namespace QVGame
