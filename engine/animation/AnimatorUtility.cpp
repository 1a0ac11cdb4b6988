#include "animation/AnimatorUtility.h"

#include <algorithm>
#include <functional>

#include "animation/AnimatorImpl.h"
#include "animation/SkinnedMeshRenderer.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

bool Carries(Node* n) {
    for (auto& c : n->components())
        if (c.Get() && c.Raw() != n->transform()) return true;
    return false;
}

// Every skinned renderer below the model (kept nodes included) bending by `from` takes `to`.
void Retarget(Node* model, Transform* from, Transform* to) {
    for (auto& c : model->GetComponentsInChildren(TypeOf<SkinnedMeshRenderer>(), true)) {
        auto* r = static_cast<SkinnedMeshRenderer*>(c.Raw());
        for (auto& b : r->bones)
            if (b.Raw() == from) b = Ref<Transform>(to);
        if (r->rootBone.Raw() == from) r->rootBone = Ref<Transform>(to);
    }
}

}  // namespace

void AnimatorUtility::OptimizeTransformHierarchy(Node* node,
                                                 const std::vector<std::string>& exposed) {
    if (!Object::IsValid(node)) return;
    auto* animator = node->GetComponent<Animator>();
    if (!animator) return;
    DeoptimizeTransformHierarchy(node);  // a second optimisation starts from the full tree
    auto& m = *animator->impl_;
    Transform* model = node->transform();
    Ref<Node> skeleton(new Node(node->name() + " (skeleton)"));
    skeleton->SetActive(false);
    Transform* s = skeleton->transform();
    s->SetPositionAndRotation(model->position(), model->rotation());
    s->localScale(model->lossyScale());
    // The whole tree moves into the skeleton, local poses as they were.
    std::vector<Transform*> top;
    for (int i = 0; i < model->childCount(); ++i) top.push_back(model->GetChild(i));
    for (Transform* t : top) t->SetParent(s, false);
    // Nodes to keep leave a stand-in of their name in their place and go back to the model.
    std::vector<std::pair<Transform*, std::string>> all;  // with their paths below the model
    std::function<void(Transform*, const std::string&)> walk = [&](Transform* t,
                                                                   const std::string& at) {
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* c = t->GetChild(i);
            const std::string path = at.empty() ? c->node()->name() : at + "/" + c->node()->name();
            all.emplace_back(c, path);
            walk(c, path);
        }
    };
    walk(s, "");
    auto named = [&exposed](const std::string& name, const std::string& path) {
        return std::find(exposed.begin(), exposed.end(), name) != exposed.end() ||
               std::find(exposed.begin(), exposed.end(), path) != exposed.end();
    };
    for (auto& [t, path] : all) {
        Node* n = t->node();
        const bool keep = Carries(n) || named(n->name(), path);
        if (!keep) continue;
        Ref<Node> ghost(new Node(n->name()));
        Transform* g = ghost->transform();
        const int index = t->GetSiblingIndex();
        g->SetParent(t->parent(), false);
        g->SetSiblingIndex(index);
        g->localPosition(t->localPosition());
        g->localRotation(t->localRotation());
        g->localScale(t->localScale());
        std::vector<Transform*> children;
        for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i));
        // Its children stay in the skeleton under the stand-in; kept ones among them come
        // out in their own turn.
        for (Transform* c : children) c->SetParent(g, false);
        t->SetParent(model, true);
        m.kept.push_back({Ref<Transform>(t), Ref<Transform>(g), index});
        Retarget(node, t, g);
    }
    m.skeleton = skeleton;
    if (m.pose) m.pose->Clear();
    m.pose.reset();  // the clips now find their targets in the skeleton
    m.SyncSkeleton(animator);
}

void AnimatorUtility::DeoptimizeTransformHierarchy(Node* node) {
    if (!Object::IsValid(node)) return;
    auto* animator = node->GetComponent<Animator>();
    if (!animator || !animator->impl_->skeleton) return;
    auto& m = *animator->impl_;
    m.SyncSkeleton(animator);
    Transform* model = node->transform();
    // Kept nodes back into their stand-ins' places, last kept first.
    for (auto k = m.kept.rbegin(); k != m.kept.rend(); ++k) {
        Transform* t = k->node.Raw();
        Transform* g = k->ghost.Raw();
        if (!Object::IsValid(t) || !Object::IsValid(g)) continue;
        t->SetParent(g->parent(), false);
        t->SetSiblingIndex(g->GetSiblingIndex());
        t->localPosition(g->localPosition());
        t->localRotation(g->localRotation());
        t->localScale(g->localScale());
        std::vector<Transform*> children;
        for (int i = 0; i < g->childCount(); ++i) children.push_back(g->GetChild(i));
        for (Transform* c : children) c->SetParent(t, false);
        Retarget(node, g, t);
        Object::Destroy(g->node());
    }
    m.kept.clear();
    Transform* s = m.skeleton->transform();
    std::vector<Transform*> top;
    for (int i = 0; i < s->childCount(); ++i) top.push_back(s->GetChild(i));
    for (Transform* t : top) t->SetParent(model, false);
    Object::Destroy(m.skeleton.Raw());
    m.skeleton = nullptr;
    m.pose.reset();
}

}  // namespace Engine
