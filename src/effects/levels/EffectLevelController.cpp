#include "effects/levels/EffectLevelController.h"

#include <algorithm>

#include "core/XSceneObjectTools.h"
#include "effects/levels/EffectManager.h"

namespace QVGame {

void EffectLevelController::Start() {
    EffectManager::instance()->AddFx(this);
}

void EffectLevelController::OnDestroyed() {
    EffectManager::instance()->RemoveFx(this);
}

int EffectLevelController::FixLevel(int lv) {
    return std::max(1, std::min(10, lv));
}

void EffectLevelController::Change(int lv, Engine::Node* templateNode) {
    if (level < lv)
        Upgrade(lv, templateNode);
    else if (lv < level)
        Demote(lv);
}

void EffectLevelController::Upgrade(int lv, Engine::Node* templateNode) {
    int target = FixLevel(lv);
    if (target == level || !templateNode) return;
    auto* source = templateNode->GetComponent<EffectLevelController>();
    if (!source) return;
    XSceneObjectTools::UnionSceneObject(node(), templateNode,
                                        XSceneObjectTools::NodeAction([](Engine::Node* n) {
                                            if (n) n->SetActive(true);
                                        }),
                                        nullptr);
    auto sourceList = source->nodeList;  // the template may be this very controller
    nodeList.clear();
    for (auto& entry : sourceList) {
        // An entry without a node has no path to look up; it is left out.
        if (!entry.node) continue;
        std::string path = XSceneObjectTools::GetPathBySceneObject(entry.node.Get(), templateNode);
        Engine::Node* found = XSceneObjectTools::GetSceneObjectByPath(node(), path, false);
        if (found) nodeList.push_back({Engine::Ref<Engine::Node>(found), entry.level});
    }
    SortList();
    level = target;
}

void EffectLevelController::Demote(int lv) {
    int target = FixLevel(lv);
    if (target == level) return;
    for (auto& entry : nodeList)
        if (entry.node && entry.level > target) entry.node->SetActive(false);
    level = target;
}

// A strict order, so that sorting is well defined: level first, entries whose node is gone
// after the others of their level, then paths in byte order.
void EffectLevelController::SortList() {
    Engine::Node* root = node();
    std::sort(nodeList.begin(), nodeList.end(),
              [root](const EffectLevelInfo& a, const EffectLevelInfo& b) {
                  if (a.level != b.level) return a.level < b.level;
                  bool am = !a.node, bm = !b.node;
                  if (am || bm) return !am && bm;
                  return XSceneObjectTools::GetPathBySceneObject(a.node.Get(), root) <
                         XSceneObjectTools::GetPathBySceneObject(b.node.Get(), root);
              });
}

}  // namespace QVGame
