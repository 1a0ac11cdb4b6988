#pragma once
// Hands the 2D contacts of its node and each physics step to functions that Lua sets. Each
// action is none until set; an error raised in one is logged and ends only that call.
#include "base/Callback.h"
#include "physics/Collision2D.h"
#include "scene/Component.h"

namespace QVGame {

class Collision2DBehaviour : public Engine::Component {
public:
    // Actions belong to the running scripts: a copy of the node starts without them.
    QV_TRANSIENT Engine::Callback<void(Engine::Collision2D)> onCollisionEnter2D;
    QV_TRANSIENT Engine::Callback<void(Engine::Collision2D)> onCollisionExit2D;
    QV_TRANSIENT Engine::Callback<void(Engine::Collision2D)> onCollisionStay2D;
    QV_TRANSIENT Engine::Callback<void()> fixedUpdate;
    QV_TRANSIENT Engine::Callback<void(Engine::Collider2D*)> onTriggerEnter2D;
    QV_TRANSIENT Engine::Callback<void(Engine::Collider2D*)> onTriggerExit2D;
    QV_TRANSIENT Engine::Callback<void(Engine::Collider2D*)> onTriggerStay2D;

    QV_HIDDEN void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    QV_HIDDEN void OnCollisionExit2D(const Engine::Collision2D& collision) override;
    QV_HIDDEN void OnCollisionStay2D(const Engine::Collision2D& collision) override;
    QV_HIDDEN void FixedUpdate() override;
    QV_HIDDEN void OnTriggerEnter2D(Engine::Collider2D* other) override;
    QV_HIDDEN void OnTriggerExit2D(Engine::Collider2D* other) override;
    QV_HIDDEN void OnTriggerStay2D(Engine::Collider2D* other) override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
