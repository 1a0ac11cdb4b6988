/*
 * Passes each engine phase on to the stored Lua function through Forward.
 */
#include "core/LuaBehaviourAssistant.h"

namespace QVGame {

void LuaBehaviourAssistant::Forward() {
    if (luaFunc) luaFunc(luaInstance);
}

void LuaBehaviourAssistant::OnDestroyed() {
    // With both members emptied, a Forward after destruction does nothing.
    luaInstance = Engine::Table();
    luaFunc = nullptr;
}

void LuaBehaviourUpdateAssistant::Update() {
    Forward();
}

void LuaBehaviourFixedUpdateAssistant::FixedUpdate() {
    Forward();
}

void LuaBehaviourLateUpdateAssistant::LateUpdate() {
    Forward();
}

}  // namespace QVGame
