/*
 * Implements the geometry, state and disposal shared by UI elements. Positions are relative to the
 * parent, and stage positions are summed up the parent chain on demand, so moving a panel needs no
 * update of its children. Size and order changes do notify: SetSize calls OnSizeChanged, and
 * sortingOrder tells the parent.
 */
#include "ui/Element.h"

#include <string>

#include "ui/Context.h"
#include "ui/Panel.h"

namespace UI {
namespace {

// Counts up without a lock, giving ids n1, n2 and so on in order of construction.
int g_nextId = 1;

}  // namespace

void EventContext::StopPropagation() {
    stopped = true;
}
void EventContext::CaptureTouch() {
    captured = true;
    capturedBy = sender;
}

Element::Element() : id_("n" + std::to_string(g_nextId++)) {}
Element::~Element() = default;

std::string Element::id() const {
    return id_;
}
float Element::x() const {
    return x_;
}
void Element::x(float value) {
    x_ = value;
}
float Element::y() const {
    return y_;
}
void Element::y(float value) {
    y_ = value;
}
void Element::SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
}
float Element::width() const {
    return width_;
}
void Element::width(float value) {
    // Goes through the virtual SetSize, so that subclasses can resize their contents.
    SetSize(value, height_);
}
float Element::height() const {
    return height_;
}
void Element::height(float value) {
    SetSize(width_, value);
}
void Element::SetSize(float width, float height) {
    // An unchanged size returns early, so OnSizeChanged runs only for a real change.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    OnSizeChanged();
}
float Element::alpha() const {
    return alpha_;
}
void Element::alpha(float value) {
    alpha_ = value;
}
bool Element::visible() const {
    return visible_;
}
void Element::visible(bool value) {
    visible_ = value;
}
bool Element::touchable() const {
    return touchable_;
}
void Element::touchable(bool value) {
    touchable_ = value;
}
int Element::sortingOrder() const {
    return sortingOrder_;
}
void Element::sortingOrder(int value) {
    if (value == sortingOrder_) return;
    sortingOrder_ = value;
    if (parent_) parent_->ChildOrderChanged();
}
Panel* Element::parent() const {
    return parent_;
}
bool Element::isDisposed() const {
    return disposed_;
}
std::string Element::data() const {
    return data_;
}
void Element::data(const std::string& value) {
    data_ = value;
}
int Element::renderingOrder() const {
    return renderingOrder_;
}
void Element::renderingOrder(int value) {
    renderingOrder_ = value;
}

Engine::Vector2 Element::LocalToGlobal(const Engine::Vector2& local) const {
    Engine::Vector2 p = local;
    // Offsets only, no scale or rotation: local (1, 2) in an element at (10, 20) under a parent at
    // (100, 50) gives (111, 72).
    for (const Element* e = this; e; e = e->parent_) p = p + Engine::Vector2(e->x_, e->y_);
    return p;
}

Engine::Vector2 Element::GlobalToLocal(const Engine::Vector2& global) const {
    return global - LocalToGlobal({0, 0});
}

Engine::Vector3 Element::LocalToWorld(const Engine::Vector2& local) const {
    const Engine::Vector2 g = LocalToGlobal(local);
    // The stage's y runs down and the world's runs up, hence the sign.
    return {g.x, -g.y, 0};
}

Rect Element::GlobalRect() const {
    const Engine::Vector2 g = LocalToGlobal({0, 0});
    return {g.x, g.y, width_, height_};
}

void Element::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

void Element::Dispose() {
    if (disposed_) return;
    // Set before anything else, so a Dispose called again from OnDispose or the removal returns at
    // once.
    disposed_ = true;
    // The parent may hold the last reference; this one keeps the element alive until the end of
    // the method.
    Engine::Ref<Element> keep(this);
    // Runs while the parent and the listeners are still in place.
    OnDispose();
    RemoveFromParent();
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
    onTouchBeginCapture.Clear();
    onTouchEndCapture.Clear();
    Engine::Object::Destroy(this);
}

void Element::Draw(Context& context) {
    // Records the current order without advancing it; that is left to whatever draws.
    renderingOrder_ = context.order;
}

Element* Element::HitTest(const Engine::Vector2& global) {
    // Alpha is not looked at, so a fully transparent element can still be hit.
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    return GlobalRect().Contains(global.x, global.y) ? this : nullptr;
}

}  // namespace UI
