/*
 * Collapses and restores a model's bone hierarchy, keeping chosen bones exposed. Optimize and
 * Deoptmize run the same sequence: find the component on the target, detach the children that have
 * animators, change the hierarchy, step the target's animator once, set the flag and reattach the
 * children. The map from TakeOutChildren is the only record of where each child hung, so it has to
 * reach PutBackChildren. The static methods change a hierarchy without this protection and without
 * touching the flag.
 */
#include "models/bones/ModelBonesOptimize.h"

#include <algorithm>
#include <set>

#include "animation/AnimatorUtility.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/Memory.h"
#include "models/bones/ModelNodeMark.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

// "Root/Hips/Hand_R" gives "Hand_R"; a string without a slash comes back whole, and one that ends
// in a slash gives an empty string.
std::string LastSegment(const std::string& path) {
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// The first active animator at or below the node, depth first.
Engine::Animator* FirstAnimator(Engine::Node* node) {
    if (!Engine::Object::IsValid(node)) return nullptr;
    return static_cast<Engine::Animator*>(
        node->GetComponentInChildren(Engine::TypeOf<Engine::Animator>(), false));
}

}  // namespace

void ModelBonesOptimize::AddBones(const std::vector<std::string>& bones, bool isUseName) {
    for (const auto& b : bones) AddBone(b, isUseName);
}

// The list does not record which kind an entry is, so isUseName should match the value later
// passed to Optimize, which reads the entire list as names or as paths.
void ModelBonesOptimize::AddBone(const std::string& bone, bool isUseName) {
    exposeBoneList.push_back(isUseName ? LastSegment(bone) : bone);
}

bool ModelBonesOptimize::IsOptimizable(Engine::Node* modelGO) {
    Engine::Animator* a = FirstAnimator(modelGO);
    return a && a->isOptimizable();
}

// Reads the flag from the target's own component, where Optimize and Deoptmize write it. A dead
// node or one without the component counts as not optimised.
bool ModelBonesOptimize::IsOptimezed(Engine::Node* modelGO) {
    Engine::Node* n = modelGO ? modelGO : node();
    auto* other = Engine::Object::IsValid(n) ? n->GetComponent<ModelBonesOptimize>() : nullptr;
    return other && other->m_isOptimezed;
}

bool ModelBonesOptimize::IsOptimezedSelf() const {
    return m_isOptimezed;
}

// Walks down from this node, whose own animator is not listed, and stops at each animator it
// meets. With a rider on a mount part, both animated, only the part is listed and the rider moves
// along with it.
std::vector<Engine::Ref<Engine::Animator>> ModelBonesOptimize::GetOptimizerNodeInChildren() {
    std::vector<Engine::Ref<Engine::Animator>> out;
    std::vector<Engine::Transform*> stack{transform()};
    while (!stack.empty()) {
        Engine::Transform* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->childCount(); ++i) {
            Engine::Node* c = t->GetChild(i)->node();
            if (auto* a = c->GetComponent<Engine::Animator>())
                out.emplace_back(a);
            else
                stack.push_back(c->transform());
        }
    }
    return out;
}

std::map<Engine::Ref<Engine::Animator>, Engine::Ref<Engine::Node>>
ModelBonesOptimize::TakeOutChildren() {
    std::map<Engine::Ref<Engine::Animator>, Engine::Ref<Engine::Node>> out;
    // The list is complete before the first child is detached, so the walk never sees child
    // indices shift under it.
    for (auto& a : GetOptimizerNodeInChildren()) {
        Engine::Transform* parent = a->transform()->parent();
        if (!parent) continue;
        parent->node()->GetOrAddComponent<ModelNodeMark>();
        out[a] = Engine::Ref<Engine::Node>(parent->node());
        a->transform()->SetParent(nullptr, false);
    }
    return out;
}

std::vector<Engine::Ref<Engine::Animator>> ModelBonesOptimize::PutBackChildren(
    const std::map<Engine::Ref<Engine::Animator>, Engine::Ref<Engine::Node>>& children) {
    std::vector<Engine::Ref<Engine::Animator>> out;
    for (const auto& [animator, parent] : children) {
        // A child destroyed in the meantime is skipped, so the result holds only the animators
        // that were reattached.
        if (!Engine::Object::IsValid(animator.Raw())) continue;
        if (!Engine::Object::IsValid(parent.Raw())) {
            Memory::Destroy(animator.Raw());  // its node stays at the top of the scene
            continue;
        }
        animator->transform()->SetParent(parent->transform(), false);
        // Two children under one bone share a single mark: the first to return removes it and the
        // second finds none.
        if (auto* mark = parent->GetComponent<ModelNodeMark>())
            Engine::Object::DestroyImmediate(mark);
        out.push_back(animator);
    }
    return out;
}

void ModelBonesOptimize::OptimizeTransformHierarchyByPaths(
    Engine::Node* go, const std::vector<std::string>& exposedTransforms) {
    // This also covers a null or dead node, since FirstAnimator gives null for it before go is
    // used below.
    if (!FirstAnimator(go)) return;
    std::vector<std::string> exposed;
    for (const auto& p : exposedTransforms)
        if (go->transform()->Find(p)) exposed.push_back(p);
    Engine::AnimatorUtility::OptimizeTransformHierarchy(go, exposed);
}

void ModelBonesOptimize::OptimizeTransformHierarchyByNames(
    Engine::Node* go, const std::vector<std::string>& exposedTransforms, bool isDefaultG) {
    if (!FirstAnimator(go)) return;
    std::vector<std::string> exposed;
    // With isDefaultG, active nodes whose name contains "g_" in any case are exposed without being
    // asked for: "G_Weapon" matches, and so does "Bag_01". Without it the given names are passed
    // on unchecked.
    if (isDefaultG) {
        std::set<std::string> noted;
        std::vector<Engine::Transform*> order{go->transform()};
        for (size_t i = 0; i < order.size(); ++i) {
            Engine::Transform* t = order[i];
            // Skipping here, before the children are queued, leaves out the whole branch below an
            // inactive node.
            if (!t->node()->activeInHierarchy()) continue;
            const std::string& name = t->node()->name();
            if (noted.insert(name).second && qv::ToLowerAscii(name).find("g_") != std::string::npos)
                exposed.push_back(name);
            for (int c = 0; c < t->childCount(); ++c) order.push_back(t->GetChild(c));
        }
        // noted holds each name the walk visited, matching or not, so requested names that no
        // active node bears are dropped.
        for (const auto& n : exposedTransforms)
            if (noted.count(n)) exposed.push_back(n);
    } else {
        exposed = exposedTransforms;
    }
    Engine::AnimatorUtility::OptimizeTransformHierarchy(go, exposed);
}

void ModelBonesOptimize::Optimize(Engine::Node* modelGO, bool isUseName, bool isEffectChild) {
    (void)isEffectChild;  // the pass it selects does nothing
    if (noOptimize) return;
    Engine::Node* target = modelGO ? modelGO : node();
    auto* owner =
        Engine::Object::IsValid(target) ? target->GetComponent<ModelBonesOptimize>() : nullptr;
    if (!owner) return;
    auto children = TakeOutChildren();
    if (isUseName)
        OptimizeTransformHierarchyByNames(target, exposeBoneList, false);
    else
        OptimizeTransformHierarchyByPaths(target, exposeBoneList);
    // The animator is stepped on the changed hierarchy while the children are still detached.
    if (auto* a = target->GetComponent<Engine::Animator>()) a->Update(0.001f);
    owner->m_isOptimezed = true;
    PutBackChildren(children);
}

void ModelBonesOptimize::Deoptmize(Engine::Node* modelGO, bool isSaveChildren) {
    (void)isSaveChildren;
    // noOptimize is read from this component, not the target's, and blocks restoring as well as
    // optimising.
    if (noOptimize) return;
    Engine::Node* target = modelGO ? modelGO : node();
    auto* owner =
        Engine::Object::IsValid(target) ? target->GetComponent<ModelBonesOptimize>() : nullptr;
    if (!owner) return;
    auto children = TakeOutChildren();
    Engine::AnimatorUtility::DeoptimizeTransformHierarchy(target);
    if (auto* a = target->GetComponent<Engine::Animator>()) a->Update(0.001f);
    owner->m_isOptimezed = false;
    PutBackChildren(children);
}

}  // namespace QVGame
