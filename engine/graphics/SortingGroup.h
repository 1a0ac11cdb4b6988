#pragma once
// Sorts the renderers below its node as one: while it is active and enabled, every renderer at
// or below its node takes the group's sorting order when the cameras order their draws (the
// nearest group up the hierarchy decides). The renderers' own orders then only break ties of
// queue and place, as they do for any renderers sharing an order.
#include "scene/Component.h"

namespace Engine {

class Renderer;

class SortingGroup : public Component {
public:
    SortingGroup();
    ~SortingGroup() override;
    QV_PROPERTY int sortingOrder() const;
    QV_PROPERTY void sortingOrder(int value);

    // The order the cameras sort a renderer by: its nearest live group's, else its own.
    QV_HIDDEN static int SortingOrderOf(const Renderer& renderer);

protected:
    QV_HIDDEN void OnCopied(const Component& original) override;

private:
    int sortingOrder_ = 0;
};

}  // namespace Engine
