#pragma once
// A loader that borrows an instance and hands it back whole: Hang moves the record nodes onto
// the bones and the instance root under effectParent; Unhang moves the nodes back under the
// instance root and gives the instance to onEffectUnhang (with loaderKey), or destroys it,
// with a warning, when no callback is set or a record node was lost meanwhile.
#include <string>
#include <utility>

#include "base/Callback.h"
#include "effects/bones/ModelFxLoaderNew.h"
#include "scene/Transform.h"

namespace QVGame {

class ModelFxLoaderTemp2 : public ModelFxLoaderNew {
public:
    Engine::Callback<void(Engine::Node*, std::string)> onEffectUnhang;
    std::string loaderKey;

    QV_PROPERTY Engine::Node* hangFxInstance() const;
    // The loader's own node when unset or gone.
    QV_PROPERTY Engine::Transform* effectParent();
    QV_PROPERTY void effectParent(Engine::Transform* value);
    QV_PROPERTY bool displayAllOnNoParent() const;
    QV_PROPERTY void displayAllOnNoParent(bool value);

    bool Hang(Engine::Node* instance) override;
    void Unhang() override;
    void ClearEffect();
    // Called every frame; nothing to do.
    void DoUpdate();

protected:
    QV_HIDDEN void OnDestroyed() override;
    QV_HIDDEN void Update() override;

private:
    Engine::Ref<Engine::Node> fxTemplateInstance;
    Engine::Ref<Engine::Transform> m_effectParent;
    bool displayAllOnNoParent_ = false;
};

}  // namespace QVGame
