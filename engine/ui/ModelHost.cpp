/*
 * Carries a scene node along with a UI element. AttachTarget hangs the target under the display
 * node, and each Draw moves that node to the element's place, runs Update and passes the order it
 * takes to the target's renderers.
 */
#include "ui/ModelHost.h"

#include "scene/Layers.h"
#include "scene/Transform.h"
#include "ui/Context.h"
#include "ui/Painter.h"

namespace UI {

ModelHost::ModelHost() : display_(new Engine::Node("UiModelHost")) {
    display_->layer(Engine::Layers::NameToLayer("UI"));
}

ModelHost::~ModelHost() = default;

Engine::Node* ModelHost::displayNode() const {
    return display_.Get();
}
Engine::Node* ModelHost::wrapTarget() const {
    return _wrapTarget.Get();
}
void ModelHost::wrapTarget(Engine::Node* value) {
    AttachTarget(value);
}

void ModelHost::SetLayer(int value) {
    if (display_) display_->layer(value);
    if (_wrapTarget) SetNodeLayers(_wrapTarget.Raw(), value);
}

void ModelHost::AttachTarget(Engine::Node* target) {
    // A target that is already destroyed is left alone, and setting the same one again does not
    // detach it first.
    if (_wrapTarget && _wrapTarget->IsAlive() && _wrapTarget.Raw() != target)
        _wrapTarget->transform()->SetParent(nullptr, false);
    _wrapTarget = target;
    if (!target || !display_) return;
    target->transform()->SetParent(display_->transform(), false);
    SetNodeLayers(target, display_->layer());
}

void ModelHost::SetNodeLayers(Engine::Node* node, int layer) {
    if (!node) return;
    // Layers are written at this moment only: a node added under the target later keeps its own
    // until SetLayer or AttachTarget runs again.
    node->layer(layer);
    Engine::Transform* t = node->transform();
    for (int i = 0; i < t->childCount(); ++i) SetNodeLayers(t->GetChild(i)->node(), layer);
}

void ModelHost::Update(Context&) {
    if (onUpdate) onUpdate();
}

void ModelHost::Draw(Context& context) {
    Element::Draw(context);
    if (!display_ || !display_->IsAlive()) return;
    // Position first, then Update, so that onUpdate sees the node at this frame's place.
    display_->transform()->position(LocalToWorld({0, 0}));
    Update(context);
    if (!context.painter) return;
    renderingOrder(context.painter->TakeOrder(context));
}

void ModelHost::renderingOrder(int value) {
    Element::renderingOrder(value);
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    for (auto* r : _wrapTarget->GetComponentsInChildren<Engine::Renderer>(true))
        r->sortingOrder(value);
}

void ModelHost::OnDispose() {
    // The target is not detached first: it is still a child of the display node at this point.
    if (display_ && display_->IsAlive()) Engine::Object::Destroy(display_.Raw());
    display_ = nullptr;
    _wrapTarget = nullptr;
}

}  // namespace UI
