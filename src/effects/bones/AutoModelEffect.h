#pragma once
// Hangs copies of a template's records, up to the bone-effect limit level of the moment, on
// the bones of the model it sits on, when Lua calls CreateEffects; destroying it takes them
// down.
#include <vector>

#include "base/Callback.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class AutoModelEffect : public Engine::Component {
public:
    Engine::Ref<Engine::Node> modelEffect;
    std::vector<Engine::Ref<Engine::Node>> effectNodes;

    void CreateEffects();
    void DestroyEffects();
    void OnLimitLevelChanged(int level);

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    Engine::Callback<void(int)> listener_;
};

}  // namespace QVGame
