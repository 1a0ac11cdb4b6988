#pragma once
// Hangs the nodes of a bone-effect instance on the bones of the model it sits on (the root of
// the model): each record's node moves under the bone its bonePath names, and the instance
// root goes under the model. Its EffectLevelControllerNew sets the level. Unhang destroys
// what was hung. Loaders holding nodes are listed in `all`. Hanging the instance already held
// changes nothing.
#include <vector>

#include "effects/levels/EffectLevelControllerNew.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class ModelFxLoaderNew : public Engine::Component {
public:
    std::string abPath;
    std::vector<std::string> exposeBones;

    QV_PROPERTY int category() const;
    QV_PROPERTY void category(int value);
    QV_PROPERTY int type() const;
    QV_PROPERTY void type(int value);
    QV_PROPERTY bool isUseFullPath() const;
    QV_PROPERTY void isUseFullPath(bool value);
    QV_PROPERTY bool isSetLayer() const;
    QV_PROPERTY void isSetLayer(bool value);
    QV_PROPERTY bool isShow() const;
    QV_PROPERTY virtual bool isHanged() const;
    QV_PROPERTY int maxEffectLevel() const;
    QV_PROPERTY static std::vector<Engine::Ref<ModelFxLoaderNew>> all();

    virtual bool Hang(Engine::Node* instance);
    virtual void Unhang();
    virtual void ChangeEffectLevel(int level);
    virtual void Show(bool show);
    virtual void SetAlpha(float alpha);

protected:
    QV_HIDDEN void Awake() override;
    QV_HIDDEN void OnDestroyed() override;
    void TryAddSelf();
    void TryRemoveSelf();
    void FixSimulationSpace();
    // The bone for a record's path, below the model root.
    Engine::Node* Bone(const std::string& bonePath) const;
    Engine::Node* HeldInstance() const;

    Engine::Ref<EffectLevelControllerNew> m_effectLevelController;
    std::vector<Engine::Ref<Engine::Node>> m_nodes;
    bool isShow_ = false;

private:
    int category_ = 0, type_ = 0;
    bool isUseFullPath_ = false, isSetLayer_ = false;
};

// A loader of the same kind, kept apart by its type.
class ModelFxLoaderTemp : public ModelFxLoaderNew {};

}  // namespace QVGame
