#pragma once
// The base of the elements that show a 3D model inside the UI: it adopts a scene node (the
// target) under a display node of its own that stands at the element's place, puts the whole
// target on the display node's layer and gives its renderers the UI's draw order at the host's
// turn, so the model draws between the UI drawn before and after it. What else a model needs
// in the UI (material copies, clipping values, shadows, perspective) belongs to subclasses,
// through Update and renderingOrder.
#include <vector>

#include "base/Callback.h"
#include "graphics/Renderer.h"
#include "scene/Node.h"
#include "ui/Element.h"

namespace UI {

class ModelHost : public Element {
public:
    ModelHost();
    ~ModelHost() override;
    // The display node ("UiModelHost" unless a subclass names it otherwise).
    QV_PROPERTY Engine::Node* displayNode() const;
    QV_PROPERTY Engine::Node* wrapTarget() const;
    QV_PROPERTY virtual void wrapTarget(Engine::Node* value);
    // The layer of the display node and of every node of the target.
    void SetLayer(int value);
    Engine::Callback<void()> onUpdate;

    // Called once a UI frame with the walk's state before the host takes its order.
    QV_HIDDEN virtual void Update(Context& context);
    QV_HIDDEN void Draw(Context& context) override;
    void renderingOrder(int value) override;

protected:
    // Detaches the old target (to the top of the scene, local values kept) and adopts the new.
    void AttachTarget(Engine::Node* target);
    // Every node below node, inactive ones too, onto the layer.
    static void SetNodeLayers(Engine::Node* node, int layer);
    void OnDispose() override;
    Engine::Ref<Engine::Node> display_;
    Engine::Ref<Engine::Node> _wrapTarget;
};

}  // namespace UI
