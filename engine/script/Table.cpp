/*
 * Reaches a Lua table from C++ through the VM's stack. Lookups and writes first push the table
 * with PushTable; when that fails they return false or an empty callback, or do nothing. Method
 * binds the table to the function it finds, Function leaves the argument to the caller, and
 * CallMethod looks up and runs in one step.
 */
#include "script/Table.h"

#include "script/Lua.h"

#include "scene/Object.h"

namespace Engine {
namespace {

Lua::ValueRef* Value(const Ref<RefCounted>& r) {
    // The cast is unchecked: whoever builds a Table from a reference must pass a Lua::ValueRef.
    return static_cast<Lua::ValueRef*>(r.Raw());
}

// Pushes the table and returns its state, or null when there is none any more.
lua_State* PushTable(const Ref<RefCounted>& r) {
    lua_State* L = nullptr;
    if (!r || !Value(r)->Push(L)) return nullptr;
    return L;
}

}  // namespace

Table::operator bool() const {
    return ref_ && Value(ref_)->Live();
}

bool Table::operator==(const Table& o) const {
    // Two empty tables are equal; an empty one never equals one that holds a reference.
    if (!ref_ || !o.ref_) return !ref_ && !o.ref_;
    return Value(ref_)->Same(*Value(o.ref_));
}

bool Table::HasFunction(const std::string& key) const {
    lua_State* L = PushTable(ref_);
    if (!L) return false;
    bool is = lua_istable(L, -1) && lua_getfield(L, -1, key.c_str()) == LUA_TFUNCTION;
    lua_settop(L, lua_gettop(L) - (lua_istable(L, -1) ? 1 : 2));
    return is;
}

Callback<void()> Table::Method(const std::string& key) const {
    lua_State* L = PushTable(ref_);
    if (!L) return {};
    // The height before the push. Restoring it is right whether or not lua_getfield added a second
    // value.
    int top = lua_gettop(L) - 1;
    if (!lua_istable(L, -1) || lua_getfield(L, -1, key.c_str()) != LUA_TFUNCTION) {
        lua_settop(L, top);
        return {};
    }
    Ref<Lua::ValueRef> fn(new Lua::ValueRef(L, -1));
    lua_settop(L, top);
    Ref<RefCounted> self = ref_;
    // The function is captured now, so assigning the key later does not change this callback.
    return Callback<void()>([fn, self]() {
        lua_State* S = nullptr;
        if (!fn->Push(S)) return;
        lua_State* T = nullptr;
        if (!Value(self)->Push(T)) {
            // The function is already on the stack and must come off when its argument cannot be
            // pushed.
            lua_pop(S, 1);
            return;
        }
        Lua::Call(S, 1, 0);
    });
}

Callback<void(Table)> Table::Function(const std::string& key) const {
    lua_State* L = PushTable(ref_);
    if (!L) return {};
    int top = lua_gettop(L) - 1;
    Callback<void(Table)> out;
    if (lua_istable(L, -1) && lua_getfield(L, -1, key.c_str()) == LUA_TFUNCTION) {
        static const Lua::Site site{"table", key.c_str()};
        out = Lua::Check<Callback<void(Table)>>(L, -1, site, 1);
    }
    lua_settop(L, top);
    return out;
}

void Table::CallMethod(const std::string& key) const {
    if (auto m = Method(key)) m();
}

void Table::Set(const std::string& key, Object* value) const {
    lua_State* L = PushTable(ref_);
    if (!L) return;
    if (lua_istable(L, -1)) {
        Lua::PushObject(L, value, nullptr);
        // lua_setfield pops the value, which leaves just the table for the lua_pop both paths
        // share.
        lua_setfield(L, -2, key.c_str());
    }
    lua_pop(L, 1);
}

void Table::Set(const std::string& key, bool value) const {
    lua_State* L = PushTable(ref_);
    if (!L) return;
    if (lua_istable(L, -1)) {
        lua_pushboolean(L, value);
        lua_setfield(L, -2, key.c_str());
    }
    lua_pop(L, 1);
}

}  // namespace Engine
