#include "script/Patch.h"

#include <string>
#include <vector>

#include "reflect/Type.h"
#include "script/Lua.h"

namespace Engine::Lua {
namespace {

std::vector<PatchSlot*>& Patched() {
    static std::vector<PatchSlot*> v;
    return v;
}

void Unpatch(PatchSlot* s) {
    if (!s->Patched()) return;
    s->SetPatched(false);
    if (s->vm) luaL_unref(static_cast<lua_State*>(s->vm), LUA_REGISTRYINDEX, s->ref);
    s->vm = nullptr;
    s->ref = LUA_NOREF;
    std::erase(Patched(), s);
}

lua_State* MainOf(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* m = lua_tothread(L, -1);
    lua_pop(L, 1);
    return m;
}

}  // namespace

int HotPatch(lua_State* L) {
    const TypeInfo* t = ToType(L, 1);
    if (!t)
        return luaL_error(L, "hotpatch: argument #1 must be a class (got %s)", luaL_typename(L, 1));
    const char* name = luaL_checkstring(L, 2);
    if (!lua_isnoneornil(L, 3)) luaL_checktype(L, 3, LUA_TFUNCTION);
    int params = lua_isnoneornil(L, 4) ? -2 : int(luaL_checkinteger(L, 4));
    std::vector<PatchSlot*> slots;
    for (auto* s : t->Slots(name))
        if (params == -2 || s->params == params) slots.push_back(s);
    if (slots.empty())
        return luaL_error(L, "hotpatch: %s has no patchable method '%s'%s", t->luaName, name,
                          params == -2 ? "" : " with that parameter count");
    lua_State* main = MainOf(L);
    for (auto* s : slots) {
        Unpatch(s);
        if (lua_isnoneornil(L, 3)) continue;
        lua_pushvalue(L, 3);
        s->ref = luaL_ref(L, LUA_REGISTRYINDEX);
        s->vm = main;
        s->SetPatched(true);
        Patched().push_back(s);
    }
    return 0;
}

void UnpatchAll(lua_State* L) {
    auto copy = Patched();
    for (auto* s : copy)
        if (s->vm == L) Unpatch(s);
}

lua_State* PatchBegin(const PatchSlot& slot) {
    auto* L = static_cast<lua_State*>(slot.vm);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot.ref);
    return L;
}

}  // namespace Engine::Lua
