/*
 * Forwards each contact callback and physics step to the matching script action, testing it first
 * because calling an unset one has no meaning.
 */
#include "core/Collision2DBehaviour.h"

namespace QVGame {

void Collision2DBehaviour::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (onCollisionEnter2D) onCollisionEnter2D(collision);
}

void Collision2DBehaviour::OnCollisionExit2D(const Engine::Collision2D& collision) {
    if (onCollisionExit2D) onCollisionExit2D(collision);
}

void Collision2DBehaviour::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (onCollisionStay2D) onCollisionStay2D(collision);
}

void Collision2DBehaviour::FixedUpdate() {
    if (fixedUpdate) fixedUpdate();
}

// Trigger actions receive the other collider itself, where the collision actions receive a
// Collision2D.
void Collision2DBehaviour::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (onTriggerEnter2D) onTriggerEnter2D(other);
}

void Collision2DBehaviour::OnTriggerExit2D(Engine::Collider2D* other) {
    if (onTriggerExit2D) onTriggerExit2D(other);
}

void Collision2DBehaviour::OnTriggerStay2D(Engine::Collider2D* other) {
    if (onTriggerStay2D) onTriggerStay2D(other);
}

// Lets go of the script functions, so a destroyed component that is still referenced somewhere
// does not keep them, and a late callback finds nothing to call.
void Collision2DBehaviour::OnDestroyed() {
    onCollisionEnter2D = nullptr;
    onCollisionExit2D = nullptr;
    onCollisionStay2D = nullptr;
    fixedUpdate = nullptr;
    onTriggerEnter2D = nullptr;
    onTriggerExit2D = nullptr;
    onTriggerStay2D = nullptr;
}

}  // namespace QVGame
