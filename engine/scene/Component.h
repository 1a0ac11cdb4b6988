#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "reflect/Type.h"
#include "scene/Object.h"
#include "scene/Routine.h"

namespace Engine {

class Node;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a node. Wake and enable run inside the call that adds, copies or
// activates; the first Start comes just before the first Update, so it sees fields set after
// adding. A component is entered only in the phases whose callbacks it overrides.
class Component : public Object {
public:
    Component();
    ~Component() override;

    QV_PROPERTY Node* node() const;
    QV_PROPERTY Transform* transform() const;
    QV_PROPERTY bool enabled() const;
    QV_PROPERTY void enabled(bool value);
    // Enabled, awake and on a node that is active in the hierarchy.
    QV_PROPERTY bool isActiveAndEnabled() const;

    // Runs the routine's first step now; it then lives until it ends, is stopped, or the
    // component is destroyed.
    QV_HIDDEN Ref<Coroutine> StartRoutine(Routine routine);
    Ref<Coroutine> StartRoutine(Ref<Coroutine> routine);
    void StopRoutine(Coroutine* routine);
    void StopAllRoutines();

    // Timed and repeating calls run even while the node is inactive.
    QV_HIDDEN int Invoke(std::function<void()> action, float delay);
    QV_HIDDEN int InvokeRepeating(std::function<void()> action, float delay, float rate);
    QV_HIDDEN void CancelInvoke(int id);
    QV_HIDDEN void CancelInvokes();

    std::string ToString() const override;

    // Phases, in frame order. Override to take part.
    QV_HIDDEN virtual void Awake() {}
    QV_HIDDEN virtual void OnEnable() {}
    QV_HIDDEN virtual void Start() {}
    QV_HIDDEN virtual void FixedUpdate() {}
    QV_HIDDEN virtual void Update() {}
    QV_HIDDEN virtual void LateUpdate() {}
    QV_HIDDEN virtual void OnDisable() {}
    QV_HIDDEN virtual void OnDestroyed() {}
    QV_HIDDEN virtual void OnApplicationQuit() {}

    // 2D contacts of colliders on this node, delivered after the physics step that found them
    // (also to disabled components, so that one can enable itself in response).
    QV_HIDDEN virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    QV_HIDDEN virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    QV_HIDDEN virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    QV_HIDDEN virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    QV_HIDDEN virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    QV_HIDDEN virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Fields after copying, with references inside the copied tree already remapped.
    QV_HIDDEN virtual void OnCopied(const Component& /*original*/) {}

protected:
    void OnDestroy() override;

private:
    friend class Node;
    friend class World;
    void Attach(Node* node);
    void Activate();    // awake when needed, then enable
    void Deactivate();  // disable when enabled
    bool awoken_ = false, enabled_ = true, live_ = false, started_ = false;
    bool listed_[3] = {false, false, false};  // present in the world's phase list
    bool wanted_[3] = {false, false, false};  // to run there
    uint8_t phases_ = 0xff;                   // unknown until the first activation
    Node* node_ = nullptr;
};

}  // namespace Engine
