/*
 * Runs a Lua function as a coroutine for the engine's routines. The constructor moves the function
 * onto a new Lua thread and keeps that thread through a script reference. Resume runs it to its
 * next yield and turns the first yielded value into a Wait; false means the routine is over, by
 * return, error or a closed VM.
 */
#include "script/ScriptRoutine.h"

#include <cstring>

#include "base/Log.h"
#include "script/Lua.h"

namespace Engine {

ScriptRoutine::ScriptRoutine(Callback<void()> body) {
    auto* target = dynamic_cast<Lua::FunctionTarget<void>*>(body.target().Raw());
    if (!target) throw ArgumentError("Engine.ScriptRoutine: the body must be a Lua function");
    lua_State* L = nullptr;
    if (!target->fn->Push(L)) throw ArgumentError("Engine.ScriptRoutine: the VM is closed");
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, -2);
    lua_xmove(L, co, 1);  // the body waits on the new thread's stack
    // Taken before the pop, because until then only the stack keeps the new thread from being
    // collected.
    thread_ = Ref<RefCounted>(new Lua::ValueRef(L, -1));
    lua_pop(L, 2);
}

ScriptRoutine::~ScriptRoutine() = default;

bool ScriptRoutine::Resume(Wait& next) {
    auto* ref = static_cast<Lua::ValueRef*>(thread_.Raw());
    lua_State* L = nullptr;
    if (!ref || !ref->Push(L)) return false;  // the VM has closed
    lua_State* co = lua_tothread(L, -1);
    lua_pop(L, 1);
    int results = 0;
    int status = lua_resume(co, L, 0, &results);
    if (status == LUA_OK) return false;
    if (status != LUA_YIELD) {
        const char* m = lua_tostring(co, -1);
        // A failed coroutine keeps its stack, so the traceback is read from co and built on L.
        luaL_traceback(L, co, m ? m : "error object is not a string", 0);
        qv::LogError(std::string("script routine failed: ") + lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    int top = lua_gettop(co);
    // The yielded values are the topmost ones: with top 2 and results 2, first is 1 and the
    // lua_settop below leaves 0. The next lua_resume needs them gone.
    int first = top - results + 1;
    if (results == 0 || lua_isnil(co, first)) {
        FillWait(next, Wait::Frame, 0, {}, {});
    } else if (lua_type(co, first) == LUA_TNUMBER) {
        // Decided by lua_type, so a numeric string such as "5" does not count as seconds.
        FillWait(next, Wait::Seconds, lua_tonumber(co, first), {}, {});
    } else if (lua_type(co, first) == LUA_TSTRING &&
               std::strcmp(lua_tostring(co, first), "EndOfFrame") == 0) {
        FillWait(next, Wait::EndOfFrame, 0, {}, {});
    } else if (auto* b = Lua::ToBox(co, first);
               b && b->kind == Lua::BoxKind::Object && dynamic_cast<Coroutine*>(b->ref)) {
        FillWait(next, Wait::Other, 0, {}, Ref<Coroutine>(static_cast<Coroutine*>(b->ref)));
    } else if (b && b->kind == Lua::BoxKind::Object && dynamic_cast<AsyncOperation*>(b->ref)) {
        FillWait(next, Wait::Request, 0, {}, {},
                 Ref<AsyncOperation>(static_cast<AsyncOperation*>(b->ref)));
    } else {
        qv::LogWarning(std::string("script routine yielded a ") + luaL_typename(co, first) +
                       ": waiting one frame");
        FillWait(next, Wait::Frame, 0, {}, {});
    }
    lua_settop(co, top - results);
    return true;
}

void ScriptRoutine::Discard() {
    // With the reference gone, a later Resume returns false.
    thread_ = nullptr;
}

}  // namespace Engine
