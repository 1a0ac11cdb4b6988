/*
 * Each subclass overrides one engine event and hands it to the shared Forward. The base class
 * never fills its two members itself: LuaBehaviour sets them right after adding the component.
 */
#pragma once
// The per-frame forwarders of LuaBehaviour: each calls luaFunc(luaInstance) in one phase.
#include "scene/Component.h"
#include "script/Table.h"

namespace QVGame {

class LuaBehaviourAssistant : public Engine::Component {
public:
    Engine::Table luaInstance;
    // Forward does nothing while this is empty.
    Engine::Callback<void(Engine::Table)> luaFunc;

protected:
    void Forward();
    void OnDestroyed() override;
};

class LuaBehaviourUpdateAssistant : public LuaBehaviourAssistant {
protected:
    void Update() override;
};

class LuaBehaviourFixedUpdateAssistant : public LuaBehaviourAssistant {
protected:
    void FixedUpdate() override;
};

class LuaBehaviourLateUpdateAssistant : public LuaBehaviourAssistant {
protected:
    void LateUpdate() override;
};

}  // namespace QVGame
