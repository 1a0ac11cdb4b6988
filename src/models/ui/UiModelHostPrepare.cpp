// Preparing a model for the UI: renderers split so that each render queue draws as its own
// renderer, their sorting orders, spring bones on.
#include <algorithm>
#include <set>

#include "core/NonInstantiatable.h"
#include "graphics/MeshRenderer.h"
#include "graphics/SortingGroup.h"
#include "models/spring/BoneChainData.h"
#include "models/ui/UiModelHost.h"
#include "render/shader/ShaderManager.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

// Skinned renderers are recognised by the name of their runtime type. Searching for a part of it
// works whether or not the compiler decorates type names.
bool IsSplittable(Engine::Renderer* r) {
    return dynamic_cast<Engine::MeshRenderer*>(r) != nullptr ||
           std::string(typeid(*r).name()).find("SkinnedMeshRenderer") != std::string::npos;
}

}  // namespace

// The marker component makes a second call do nothing. Without it the sorting orders, already
// multiplied once, would be multiplied again.
void UiModelHost::PrepareModelNode(Engine::Node* node) {
    if (!node || node->GetComponent<NonInstantiatable>()) return;
    node->AddComponent<NonInstantiatable>();
    std::vector<Engine::Renderer*> collected;
    for (auto* r : node->GetComponentsInChildren<Engine::Renderer>(true)) {
        if (!IsSplittable(r)) continue;
        const auto mats = r->sharedMaterials();
        if (mats.empty()) continue;
        // One renderer results per distinct queue: slots with queues 2000, 3000, 2000 leave slots
        // 0 and 2 on the original and give slot 1 to a copy.
        std::set<int> handled;
        for (size_t i = 0; i < mats.size(); ++i) {
            Engine::Material* m = mats[i].Get();
            if (!m || handled.count(m->renderQueue())) continue;
            const int q = m->renderQueue();
            handled.insert(q);
            Engine::Renderer* target = r;
            if (i > 0) {
                Engine::Node* copy =
                    Engine::Node::Instantiate(r->node(), r->node()->transform()->parent());
                copy->name(r->node()->name());
                Engine::Transform* t = copy->transform();
                // Instantiating also cloned the child nodes, which would draw twice. They must go
                // immediately, since the loop ends only when the child count reaches 0.
                while (t->childCount() > 0)
                    Engine::Object::DestroyImmediate(t->GetChild(t->childCount() - 1)->node());
                target = copy->GetComponent<Engine::Renderer>();
            }
            if (!target) continue;
            collected.push_back(target);
            std::vector<Engine::Ref<Engine::Material>> slots(mats.size());
            for (size_t j = 0; j < mats.size(); ++j) {
                Engine::Material* mj = mats[j].Get();
                if (!mj) continue;
                if (j == i || mj->renderQueue() == q) {
                    const int queue = mj->renderQueue();
                    if (mj->shader() && mj->shader()->name() == ShaderName::QVModelHair)
                        mj->shader(ShaderManager::Get(ShaderName::QVModelHairStencilShadow));
                    else if (ShaderManager::IsModelMaterial(mj) &&
                             !ShaderManager::IsTransparentModelMaterial(mj))
                        mj->shader(ShaderManager::Get(ShaderName::QVModelBaseStencilShadow));
                    // The queue is put back after the shader change, because the grouping compares
                    // queues again for the later slots.
                    mj->renderQueue(queue);
                    slots[j] = mj;
                } else {
                    slots[j] = ShaderManager::GetMaterialInstance(
                        ShaderManager::IsTransparentModelMaterial(mj)
                            ? ShaderName::QVModelBaseStencilShadowOnly
                            : ShaderName::QVBubble);
                }
            }
            target->sharedMaterials(slots);
        }
    }
    for (auto* r : collected) {
        // Bubble slots only fill places and say nothing about the queue this renderer was split
        // for.
        int queue = 0;
        for (auto& m : r->sharedMaterials())
            if (m && m->shader() && m->shader()->name() != ShaderName::QVBubble) {
                queue = m->renderQueue();
                break;
            }
        // A sorting group on the renderer gives the base and is switched off: the UI orders the
        // split renderers itself.
        long base = r->sortingOrder();
        if (auto* group = r->node()->GetComponent<Engine::SortingGroup>()) {
            base = group->sortingOrder();
            group->enabled(false);
        }
        // Base 0 with queue 2450 gives -150, and base 1 with queue 3000 gives 1200. The factor 800
        // keeps a higher base in front as long as the queues differ by less than that.
        const long order = base * 800 + queue - MateiralRenderQueueRangeMiddle;
        r->sortingOrder(int(std::clamp<long>(order, INT32_MIN, INT32_MAX)));
    }
    for (auto* b : node->GetComponentsInChildren<BoneChainData>(true)) b->Apply(true);
}

}  // namespace QVGame
