/*
 * Connects a Lua table to this component's events. SetTable looks up the table's functions once
 * and keeps them; the event methods then call the kept ones with the table as argument, and
 * per-frame functions go to forwarder components on the same node. Unbind undoes all of this, both
 * before a new table is bound and on destruction.
 */
#include "core/LuaBehaviour.h"

#include "scene/Node.h"

namespace QVGame {

Engine::Table LuaBehaviour::LuaInstance() const {
    return mLuaInstance;
}

template <class T>
Engine::Ref<T> LuaBehaviour::AddAssistant(const char* key) {
    auto fn = mLuaInstance.Function(key);
    // A table without this function gets no forwarder, and the reference stays empty.
    if (!fn) return {};
    auto* a = node()->AddComponent<T>();
    a->luaInstance = mLuaInstance;
    a->luaFunc = fn;
    // A forwarder starts enabled whatever the state of this component.
    a->enabled(true);
    return Engine::Ref<T>(a);
}

void LuaBehaviour::SetTable(Engine::Table table) {
    Unbind();
    mLuaInstance = table;
    // An empty table only unbinds the old one.
    if (!table) return;
    // Set before newWith runs, so that the script can already use its owner and node there.
    table.Set("owner", static_cast<Engine::Object*>(this));
    table.Set("node", static_cast<Engine::Object*>(node()));
    table.CallMethod("newWith");
    // newWith may have bound another table or unbound this one.
    if (!(mLuaInstance == table)) return;
    // Looked up once: a function that the script assigns to the table later is not picked up until
    // SetTable runs again.
    onAwakeFunc = table.Function("awake");
    onStartFunc = table.Function("start");
    onEnableFunc = table.Function("onEnable");
    onDisableFunc = table.Function("onDisable");
    onDestroyFunc = table.Function("onDestroy");
    onUpdateAssistant = AddAssistant<LuaBehaviourUpdateAssistant>("update");
    onFixedUpdateAssistant = AddAssistant<LuaBehaviourFixedUpdateAssistant>("fixedUpdate");
    onLateUpdateAssistant = AddAssistant<LuaBehaviourLateUpdateAssistant>("lateUpdate");
}

void LuaBehaviour::Unbind() {
    if (onUpdateAssistant) Engine::Object::Destroy(onUpdateAssistant.Raw());
    if (onFixedUpdateAssistant) Engine::Object::Destroy(onFixedUpdateAssistant.Raw());
    if (onLateUpdateAssistant) Engine::Object::Destroy(onLateUpdateAssistant.Raw());
    onUpdateAssistant = nullptr;
    onFixedUpdateAssistant = nullptr;
    onLateUpdateAssistant = nullptr;
    // The members are emptied before delWith runs, so a script that unbinds again from there finds
    // nothing left to unbind.
    Engine::Table old = mLuaInstance;
    mLuaInstance = Engine::Table();
    onAwakeFunc = onStartFunc = onEnableFunc = onDisableFunc = onDestroyFunc = nullptr;
    if (!old) return;
    old.CallMethod("delWith");
    // Done after delWith, which can still use both fields. False tests as untrue in Lua, so code
    // that keeps the table can check whether it is still bound.
    old.Set("owner", false);
    old.Set("node", false);
}

void LuaBehaviour::Awake() {
    if (onAwakeFunc) onAwakeFunc(mLuaInstance);
}

void LuaBehaviour::Start() {
    if (onStartFunc) onStartFunc(mLuaInstance);
}

void LuaBehaviour::SetAssistantsEnabled(bool on) {
    for (Engine::Component* a : {static_cast<Engine::Component*>(onUpdateAssistant.Get()),
                                 static_cast<Engine::Component*>(onFixedUpdateAssistant.Get()),
                                 static_cast<Engine::Component*>(onLateUpdateAssistant.Get())})
        if (a) a->enabled(on);
}

void LuaBehaviour::OnEnable() {
    // The forwarders are switched first, so they are already on if the script's onEnable raises.
    SetAssistantsEnabled(true);
    if (onEnableFunc) onEnableFunc(mLuaInstance);
}

void LuaBehaviour::OnDisable() {
    SetAssistantsEnabled(false);
    if (onDisableFunc) onDisableFunc(mLuaInstance);
}

void LuaBehaviour::OnDestroyed() {
    // The script's onDestroy runs while the table is still bound; delWith follows from Unbind.
    if (onDestroyFunc) onDestroyFunc(mLuaInstance);
    Unbind();
}

}  // namespace QVGame
