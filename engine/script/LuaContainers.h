#pragma once
// Lists, maps and optionals made for the caller cross as plain tables; a live list view of the
// same type is accepted as an argument too.
// Part of Lua.h, which includes the parts in order: a specialisation must be seen before any
// use of Marshal, so include Lua.h rather than this file.
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "script/LuaValues.h"

namespace Engine::Lua {

// ---- containers ---------------------------------------------------------------------------

template <class T, class A>
requires(!std::is_same_v<T, uint8_t>) struct Marshal<std::vector<T, A>> {
    static void Push(lua_State* L, const std::vector<T, A>& v) {
        lua_createtable(L, int(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            Lua::Push<T>(L, v[k]);
            lua_rawseti(L, -2, lua_Integer(k + 1));
        }
    }
    static std::vector<T, A> Check(lua_State* L, int i, const Site& s, int pos) {
        std::vector<T, A> out;
        if (lua_isnoneornil(L, i)) return out;
        i = lua_absindex(L, i);
        if (Box* b = ToBox(L, i);
            b && b->kind == BoxKind::List && b->list == FieldTypeOf<std::vector<T, A>>())
            return *static_cast<std::vector<T, A>*>(b->ptr);
        if (!lua_istable(L, i)) ArgError(L, s, pos, "table", i);
        lua_Integer n = luaL_len(L, i);
        out.reserve(size_t(std::max<lua_Integer>(0, std::min<lua_Integer>(n, 1 << 20))));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(Lua::Check<T>(L, -1, s, pos));
            lua_pop(L, 1);
        }
        return out;
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i) || lua_istable(L, i)) return true;
        Box* b = ToBox(L, i);
        return b && b->kind == BoxKind::List;
    }
};

template <class M>
struct MapMarshal {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static void Push(lua_State* L, const M& m) {
        lua_createtable(L, 0, int(m.size()));
        for (auto& [k, v] : m) {
            Lua::Push<K>(L, k);
            Lua::Push<V>(L, v);
            lua_rawset(L, -3);
        }
    }
    static M Check(lua_State* L, int i, const Site& s, int pos) {
        M out;
        if (lua_isnoneornil(L, i)) return out;
        if (!lua_istable(L, i)) ArgError(L, s, pos, "table", i);
        i = lua_absindex(L, i);
        lua_pushnil(L);
        while (lua_next(L, i)) {
            lua_pushvalue(L, -2);
            K k = Lua::Check<K>(L, -1, s, pos);
            out[std::move(k)] = Lua::Check<V>(L, -2, s, pos);
            lua_pop(L, 2);
        }
        return out;
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
};
template <class K, class V, class C, class A>
struct Marshal<std::map<K, V, C, A>> : MapMarshal<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Marshal<std::unordered_map<K, V, H, E, A>> : MapMarshal<std::unordered_map<K, V, H, E, A>> {
};

template <class T>
struct Marshal<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Lua::Push<T>(L, *v);
        else
            lua_pushnil(L);
    }
    static std::optional<T> Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Lua::Check<T>(L, i, s, pos);
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Marshal<T>::Is(L, i); }
};

}  // namespace Engine::Lua
