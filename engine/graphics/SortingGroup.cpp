/*
 * Finds the order a renderer sorts by, walking from its node towards the root until an active,
 * enabled group answers. The count of live groups lets scenes without groups skip the walk.
 */
#include "graphics/SortingGroup.h"

#include "graphics/Renderer.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Groups alive; while there are none, sorting reads no hierarchy.
int g_groups = 0;

}  // namespace

SortingGroup::SortingGroup() {
    ++g_groups;
}

SortingGroup::~SortingGroup() {
    --g_groups;
}

int SortingGroup::sortingOrder() const {
    return sortingOrder_;
}

void SortingGroup::sortingOrder(int value) {
    sortingOrder_ = value;
}

int SortingGroup::SortingOrderOf(const Renderer& renderer) {
    // A disabled group still counts as alive, but the walk passes over it to the next one above.
    if (g_groups > 0 && renderer.node())
        for (Transform* t = renderer.node()->transform(); t; t = t->parent())
            if (auto* g = t->node()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled())
                return g->sortingOrder_;
    return renderer.sortingOrder();
}

void SortingGroup::OnCopied(const Component& original) {
    sortingOrder_ = static_cast<const SortingGroup&>(original).sortingOrder_;
}

}  // namespace Engine
