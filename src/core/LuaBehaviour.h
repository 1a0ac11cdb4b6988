#pragma once
// Binds a Lua table to a node: the table gets "owner" and `node`, and its life-cycle functions
// run on the component's events. Per-frame functions get a forwarder component each, so a
// table without them costs nothing per frame.
#include "core/LuaBehaviourAssistant.h"
#include "scene/Component.h"
#include "script/Table.h"

namespace QVGame {

class LuaBehaviour : public Engine::Component {
public:
    // Unbinds the current table ("delWith" runs), then binds the new one ("newWith" runs).
    void SetTable(Engine::Table table);
    QV_PROPERTY Engine::Table LuaInstance() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void Unbind();
    void SetAssistantsEnabled(bool on);
    template <class T>
    Engine::Ref<T> AddAssistant(const char* key);

    Engine::Table mLuaInstance;
    Engine::Callback<void(Engine::Table)> onAwakeFunc, onStartFunc, onEnableFunc, onDisableFunc,
        onDestroyFunc;
    Engine::Ref<LuaBehaviourUpdateAssistant> onUpdateAssistant;
    Engine::Ref<LuaBehaviourFixedUpdateAssistant> onFixedUpdateAssistant;
    Engine::Ref<LuaBehaviourLateUpdateAssistant> onLateUpdateAssistant;
};

}  // namespace QVGame
