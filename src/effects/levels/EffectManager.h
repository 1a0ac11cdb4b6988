#pragma once
// The registry of effect level controllers with the global limit level of effects. Writing
// a new limit calls the listeners; the framework itself connects nothing to it: Lua listens
// and changes the controllers it finds. Controllers register when they first run and leave
// when destroyed. One instance, made on first use, for the process.
#include <optional>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "scene/Object.h"

namespace QVGame {

class EffectLevelController;

class EffectManager : public Engine::Object {
public:
    using LevelChangedDelegate = Engine::Callback<void(int)>;
    static constexpr const char* s_effectPath = "effects";

    EffectManager();

    QV_PROPERTY static EffectManager* instance();

    // A level slot for scripts; the framework never reads it.
    int globalLevel = 1;
    Engine::Multicast<void(int)> levelChangedCallback{this};

    QV_PROPERTY int limitLevel() const;
    QV_PROPERTY void limitLevel(int value);

    void AddFx(EffectLevelController* fx);
    void RemoveFx(EffectLevelController* fx);
    bool IsContains(EffectLevelController* fx) const;
    // A new list in registration order; none before the first registration.
    std::optional<std::vector<Engine::Ref<EffectLevelController>>> GetAllFxList() const;
    // With destroy, destroys every registered controller (its whole node with destroyWhole),
    // at the end of the frame; always empties the registry.
    void ClearFx(bool destroy, bool destroyWhole);

private:
    std::vector<Engine::Ref<EffectLevelController>> allFxs;
    bool made_ = false;
    int m_limitLevel = 10;
};

}  // namespace QVGame
