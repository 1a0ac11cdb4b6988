/*
 * Keeps an ordered list of children and passes drawing and touches down to them. Draw walks the
 * list forwards and HitTest backwards, so the child drawn last is touched first; both call Sort,
 * which reorders the list itself once something has marked it unsorted. Draw narrows the shared
 * Context (alpha, clip, stencil) for the children and puts it back afterwards. A child's parent
 * pointer and its place in the list must change together, which AddChildAt and RemoveChild see to.
 */
#include "ui/Panel.h"

#include <algorithm>

#include "base/Error.h"
#include "ui/Context.h"
#include "ui/Painter.h"

namespace UI {

namespace {

// A static inside a function exists from the first call on, whatever order the static objects of
// other files are set up in.
std::function<void(Panel*)>& DisposeHook() {
    static std::function<void(Panel*)> h;
    return h;
}

}  // namespace

void Panel::SetDisposeHook(std::function<void(Panel*)> hook) {
    DisposeHook() = std::move(hook);
}

Panel::Panel() = default;
Panel::~Panel() = default;

int Panel::numChildren() const {
    return int(children_.size());
}

// The index is a place in the current list, which Sort may change at the next draw or touch.
Element* Panel::GetChildAt(int index) const {
    if (index < 0 || index >= int(children_.size()))
        throw Engine::ArgumentError("UI.Panel.GetChildAt: index " + std::to_string(index) +
                                    " out of range");
    return children_[size_t(index)].Raw();
}

Element* Panel::GetChild(const std::string& name) const {
    for (auto& c : children_)
        if (c && c->name() == name) return c.Raw();
    return nullptr;
}

int Panel::GetChildIndex(Element* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].Raw() == child) return int(i);
    return -1;
}

Element* Panel::AddChild(Element* child) {
    return AddChildAt(child, int(children_.size()));
}

Element* Panel::AddChildAt(Element* child, int index) {
    if (!child || child->isDisposed()) return child;
    // The walk starts at this panel, so it catches the panel itself as well as its ancestors;
    // either would close a loop in the tree.
    for (Element* p = this; p; p = p->parent())
        if (p == child)
            throw Engine::ArgumentError("UI.Panel.AddChild: a panel cannot go below itself");
    // Taking the child out of its old list may drop the last other reference to it.
    Engine::Ref<Element> keep(child);
    if (child->parent() == this) {
        children_.erase(children_.begin() + GetChildIndex(child));
    } else {
        child->RemoveFromParent();
    }
    // Clamped after the removal: moving the first of three children to index 3 leaves two in the
    // list, so it goes in at 2, the end.
    index = std::clamp(index, 0, int(children_.size()));
    children_.insert(children_.begin() + index, keep);
    child->SetParentInternal(this);
    // The index decides only among children of equal sortingOrder; the next Sort moves the others.
    sorted_ = false;
    return child;
}

void Panel::RemoveChild(Element* child) {
    const int i = GetChildIndex(child);
    if (i < 0) return;
    Engine::Ref<Element> keep(child);
    children_.erase(children_.begin() + i);
    child->SetParentInternal(nullptr);
}

void Panel::RemoveChildren() {
    while (!children_.empty()) RemoveChild(children_.back().Raw());
}

bool Panel::clipping() const {
    return clipping_;
}
void Panel::clipping(bool value) {
    clipping_ = value;
}
bool Panel::opaque() const {
    return opaque_;
}
void Panel::opaque(bool value) {
    opaque_ = value;
}

void Panel::OnDispose() {
    for (size_t i = children_.size(); i-- > 0;) {
        // Disposing a child may shorten the list, so the index is checked again on each step.
        if (i >= children_.size()) continue;
        Engine::Ref<Element> c = children_[i];
        if (c) c->Dispose();
    }
    children_.clear();
    if (auto& hook = DisposeHook()) hook(this);
}

void Panel::Sort() {
    if (sorted_) return;
    sorted_ = true;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Engine::Ref<Element>& a, const Engine::Ref<Element>& b) {
                         return a->sortingOrder() < b->sortingOrder();
                     });
}

void Panel::Draw(Context& context) {
    if (!visible_ || disposed_) return;
    Element::Draw(context);
    // Taken after Element::Draw, so the end of this method returns to the state that call left.
    const Context saved = context;
    context.alpha *= alpha_;
    // Drawn before the clip and mask are set, so neither cuts the panel's own drawing.
    DrawSelf(context);
    if (clipping_) {
        const Rect mine = GlobalRect();
        context.clip = context.clipped ? context.clip.Intersection(mine) : mine;
        context.clipped = true;
    }
    Sort();
    // The mask's shape goes into the stencil at the next bit, the children are tested against
    // it, and the shape comes out again so that what follows the panel is not cut.
    Element* mask = mask_ && !mask_->isDisposed() && mask_->visible() ? mask_.Raw() : nullptr;
    // The bits run 1, 2, 4 up to 128. A ninth level would need 256, so its mask is ignored.
    const int bit = saved.stencilRef == 0 ? 1 : saved.stencilRef * 2;
    if (bit > 128) mask = nullptr;
    if (mask) {
        context.stencilRef = bit;
        context.stencilMode = Context::StencilMode::Write;
        mask->Draw(context);
        context.stencilMode = Context::StencilMode::Test;
        context.reversedMask = reversedMask_;
    }
    // A child may dispose itself or a sibling while drawing.
    for (size_t i = 0; i < children_.size(); ++i) {
        Element* c = children_[i].Raw();
        if (c != mask && c->visible() && !c->isDisposed()) c->Draw(context);
    }
    if (mask) {
        context.stencilMode = Context::StencilMode::Erase;
        context.reversedMask = false;
        mask->Draw(context);
    }
    // The order is carried on, not restored, so what follows the panel is drawn above its
    // children.
    const int order = context.order;
    context.alpha = saved.alpha;
    context.clipped = saved.clipped;
    context.clip = saved.clip;
    context.stencilRef = saved.stencilRef;
    context.reversedMask = saved.reversedMask;
    context.stencilMode = saved.stencilMode;
    context.order = order;
}

Element* Panel::mask() const {
    return mask_.Get();
}

void Panel::mask(Element* value) {
    mask_ = value;
}

bool Panel::reversedMask() const {
    return reversedMask_;
}

void Panel::reversedMask(bool value) {
    reversedMask_ = value;
}

Element* Panel::HitTest(const Engine::Vector2& global) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    const bool inside = GlobalRect().Contains(global.x, global.y);
    // With clipping off, children reaching outside the panel can still be hit.
    if (clipping_ && !inside) return nullptr;
    Sort();
    for (size_t i = children_.size(); i-- > 0;)
        if (Element* hit = children_[i]->HitTest(global)) return hit;
    return opaque_ && inside ? this : nullptr;
}

}  // namespace UI
