#pragma once
// The older bone-effect loader on a model root: Setup hangs copies of a template's record
// nodes on the bones; Unpackage moves an instance's own nodes onto them (the emptied instance
// waits beside the model); Package gathers the hung nodes back into one node; Unsetup
// destroys what is hung. Registered in ModelEffectManager from its first run until destroyed.
#include <string>
#include <vector>

#include "effects/bones/ModelEffectInfo.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class ModelFxLoader : public Engine::Component {
public:
    std::string abPath;
    std::vector<std::string> exposeBones;
    int category = 0;
    bool banSetuped = false;
    bool isCanShow = true;
    bool isMainLoader = false;
    bool isUseFullPath = false;
    bool isSetLayer = true;
    Engine::Ref<ModelEffectInfo> curModelInfo;

    bool Setup(Engine::Node* templateNode, bool useFullPath, bool setLayer);
    bool SetupUseOldValue(Engine::Node* templateNode);
    void Unsetup();
    bool Unpackage(Engine::Node* instance, bool useFullPath, bool setLayer);
    Engine::Node* Package();
    void Show(bool show);
    bool IsCreated();
    QV_PROPERTY std::vector<Engine::Ref<Engine::Node>> fxNode() const;

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    Engine::Node* Bone(const std::string& bonePath) const;
    void Hung(Engine::Node* fx);
    std::vector<Engine::Ref<Engine::Node>> m_fxNode;
};

}  // namespace QVGame
