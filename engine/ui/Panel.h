#pragma once
// An element holding children, drawn in sorting order after the panel itself. With `clipping`
// on, what its children draw outside the panel's rectangle is cut (models too, through the
// clip box their materials receive); a `mask` cuts them to a drawn shape through the stencil
// (models too, through the stencil values their materials receive). Disposing disposes the
// children, the last first.
#include <functional>
#include <vector>

#include "ui/Element.h"

namespace UI {

class Panel : public Element {
public:
    Panel();
    ~Panel() override;

    QV_PROPERTY int numChildren() const;
    // Out of range raises.
    Element* GetChildAt(int index) const;
    // The first child of that name, or none.
    Element* GetChild(const std::string& name) const;
    int GetChildIndex(Element* child) const;
    // Moves a child that another panel holds; a panel cannot go into itself or below itself.
    Element* AddChild(Element* child);
    Element* AddChildAt(Element* child, int index);
    void RemoveChild(Element* child);
    void RemoveChildren();
    QV_PROPERTY bool clipping() const;
    QV_PROPERTY void clipping(bool value);
    // A touch on the panel's own rectangle hits it even where no child is.
    QV_PROPERTY bool opaque() const;
    QV_PROPERTY void opaque(bool value);
    // A child whose drawn shape (where its alpha is at least one half) cuts the other children,
    // through the stencil, and which is not drawn itself; none for no mask. With reversedMask
    // the children show outside the shape instead. Masks nest up to eight deep.
    QV_PROPERTY Element* mask() const;
    QV_PROPERTY void mask(Element* value);
    QV_PROPERTY bool reversedMask() const;
    QV_PROPERTY void reversedMask(bool value);

    // Runs for every panel disposed, after its children (the property store's hook).
    QV_HIDDEN static void SetDisposeHook(std::function<void(Panel*)> hook);

    QV_HIDDEN void Draw(Context& context) override;
    QV_HIDDEN Element* HitTest(const Engine::Vector2& global) override;
    QV_HIDDEN void ChildOrderChanged() { sorted_ = false; }
    QV_HIDDEN const std::vector<Engine::Ref<Element>>& children() const { return children_; }

protected:
    void OnDispose() override;
    virtual void DrawSelf(Context&) {}
    void Sort();
    std::vector<Engine::Ref<Element>> children_;
    bool clipping_ = false, opaque_ = false, sorted_ = true, reversedMask_ = false;
    Engine::Ref<Element> mask_;
};

}  // namespace UI
