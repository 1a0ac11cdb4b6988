#pragma once
// Optimises a model's bone hierarchy while child models with animators of their own (a weapon,
// a mount part) are taken out first and put back under their bones afterwards, so that the
// optimisation neither removes nor flattens them: their bones carry a ModelNodeMark meanwhile,
// which keeps them in the model.
#include <map>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "scene/Node.h"

namespace QVGame {

class ModelBonesOptimize : public Engine::Component {
public:
    bool noOptimize = false;
    std::vector<std::string> exposeBoneList;

    void AddBones(const std::vector<std::string>& bones, bool isUseName);
    void AddBone(const std::string& bone, bool isUseName);
    static bool IsOptimizable(Engine::Node* modelGO);
    bool IsOptimezed(Engine::Node* modelGO);
    bool IsOptimezedSelf() const;
    // modelGO none: this node. The flags change nothing.
    void Optimize(Engine::Node* modelGO, bool isUseName, bool isEffectChild);
    void Deoptmize(Engine::Node* modelGO, bool isSaveChildren);
    static void OptimizeTransformHierarchyByNames(Engine::Node* go,
                                                  const std::vector<std::string>& exposedTransforms,
                                                  bool isDefaultG);
    static void OptimizeTransformHierarchyByPaths(
        Engine::Node* go, const std::vector<std::string>& exposedTransforms);
    std::map<Engine::Ref<Engine::Animator>, Engine::Ref<Engine::Node>> TakeOutChildren();
    std::vector<Engine::Ref<Engine::Animator>> PutBackChildren(
        const std::map<Engine::Ref<Engine::Animator>, Engine::Ref<Engine::Node>>& children);
    std::vector<Engine::Ref<Engine::Animator>> GetOptimizerNodeInChildren();

    QV_TRANSIENT bool m_isOptimezed = false;
};

}  // namespace QVGame
