#pragma once
// Scalars, objects and structs across the boundary: objects cross as handles, structs as copies.
// Part of Lua.h, which includes the parts in order: a specialisation must be seen before any
// use of Marshal, so include Lua.h rather than this file.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/LiveList.h"
#include "script/LuaCore.h"

namespace Engine::Lua {

// ---- scalars ------------------------------------------------------------------------------

template <>
struct Marshal<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Check(lua_State* L, int i, const Site&, int) { return lua_toboolean(L, i); }
    static bool Is(lua_State* L, int i) { return lua_isboolean(L, i) || lua_isnoneornil(L, i); }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) ||
    std::is_enum_v<T> struct Marshal<T> {
    static void Push(lua_State* L, T v) {
        if constexpr (std::is_enum_v<T>)
            lua_pushinteger(L, lua_Integer(v));
        else if constexpr (std::is_floating_point_v<T>)
            lua_pushnumber(L, lua_Number(v));
        else if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 8) {
            if (v > uint64_t(std::numeric_limits<lua_Integer>::max()))
                lua_pushnumber(L, lua_Number(v));
            else
                lua_pushinteger(L, lua_Integer(v));
        } else
            lua_pushinteger(L, lua_Integer(v));
    }
    static T Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnone(L, i)) return T{};
        if constexpr (std::is_floating_point_v<T>) {
            int ok = 0;
            lua_Number n = lua_tonumberx(L, i, &ok);
            if (!ok || lua_type(L, i) != LUA_TNUMBER) ArgError(L, s, pos, "number", i);
            return T(n);
        } else {
            using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                         std::type_identity<T>>;
            using U = typename I::type;
            if (lua_type(L, i) != LUA_TNUMBER) ArgError(L, s, pos, "number", i);
            if (lua_isinteger(L, i))
                return T(Saturate<U>(double(lua_tointeger(L, i)), lua_tointeger(L, i)));
            return T(Saturate<U>(lua_tonumber(L, i), 0));
        }
    }
    static bool Is(lua_State* L, int i) {
        return lua_type(L, i) == LUA_TNUMBER || lua_isnone(L, i);
    }

    template <class U>
    static U Saturate(double d, lua_Integer exact) {
        if (std::isnan(d)) return U(0);
        if (d >= double(std::numeric_limits<U>::max())) return std::numeric_limits<U>::max();
        if (d <= double(std::numeric_limits<U>::lowest())) return std::numeric_limits<U>::lowest();
        if (exact != 0 && sizeof(U) >= 8) return U(exact);
        return U(d);
    }
};

template <>
struct Marshal<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string Check(lua_State* L, int i, const Site& s, int pos) {
        int t = lua_type(L, i);
        if (t == LUA_TNONE || t == LUA_TNIL) return {};
        if (t != LUA_TSTRING && t != LUA_TNUMBER) ArgError(L, s, pos, "string", i);
        size_t n = 0;
        lua_pushvalue(L, i);  // tolstring converts numbers in place: do it on a copy
        const char* p = lua_tolstring(L, -1, &n);
        std::string out(p, n);
        lua_pop(L, 1);
        return out;
    }
    static bool Is(lua_State* L, int i) {
        return lua_type(L, i) == LUA_TSTRING || lua_isnoneornil(L, i);
    }
};

template <>
struct Marshal<const char*> {
    static void Push(lua_State* L, const char* v) {
        v ? (void)lua_pushstring(L, v) : lua_pushnil(L);
    }
};

// Bytes are Lua strings.
template <>
struct Marshal<std::vector<uint8_t>> {
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static std::vector<uint8_t> Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return {};
        if (lua_type(L, i) != LUA_TSTRING) ArgError(L, s, pos, "string", i);
        size_t n = 0;
        auto* p = reinterpret_cast<const uint8_t*>(lua_tolstring(L, i, &n));
        return std::vector<uint8_t>(p, p + n);
    }
    static bool Is(lua_State* L, int i) {
        return lua_type(L, i) == LUA_TSTRING || lua_isnoneornil(L, i);
    }
};

template <class T>
struct Marshal<LiveList<T>> {
    static void Push(lua_State* L, const LiveList<T>& v) {
        if (v.list && v.owner)
            PushListView(L, FieldTypeOf<std::vector<T>>(), v.list, v.owner.Raw());
        else
            lua_pushnil(L);
    }
    static LiveList<T> Check(lua_State* L, int i, const Site& s, int pos) {
        ArgError(L, s, pos, "no argument (a live list is only given out)", i);
        return {};
    }
    static bool Is(lua_State*, int) { return false; }
};

template <>
struct Marshal<CallSite> {
    static void Push(lua_State* L, const CallSite& c) {
        lua_pushstring(L, (c.file + ":" + std::to_string(c.line)).c_str());
    }
    static CallSite Check(lua_State* L, int, const Site&, int) { return Caller(L); }
    static bool Is(lua_State*, int) { return true; }
};

template <>
struct Marshal<const TypeInfo*> {
    static void Push(lua_State* L, const TypeInfo* t) { PushType(L, t); }
    static const TypeInfo* Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return nullptr;
        const TypeInfo* t = ToType(L, i);
        if (!t) ArgError(L, s, pos, "class", i);
        return t;
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || ToType(L, i); }
};

template <>
struct Marshal<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

// ---- objects ------------------------------------------------------------------------------

template <class T>
T* CheckObject(lua_State* L, int i, const Site& s, int pos, bool nullable) {
    if (lua_isnoneornil(L, i)) {
        if (nullable) return nullptr;
        ArgError(L, s, pos, TypeOf<T>() ? TypeOf<T>()->luaName : "object", i);
    }
    Box* b = ToBox(L, i);
    const TypeInfo* want = TypeOf<T>();
    if (!b || b->kind != BoxKind::Object || (want && !b->type->IsA(want)))
        ArgError(L, s, pos, want ? want->luaName : "object", i);
    if (!b->ref->IsAlive()) {
        // A destroyed object tests as none wherever none is accepted.
        if (nullable) return nullptr;
        std::string m = std::string("bad argument #") + std::to_string(pos) + " to '" + s.cls +
                        "." + s.member + "' (the " + b->type->luaName + " is destroyed)";
        RaiseError(L, m.c_str());
    }
    if (want) return static_cast<T*>(b->ref);
    auto* t = dynamic_cast<T*>(b->ref);
    if (!t) ArgError(L, s, pos, "object", i);
    return t;
}

template <class T>
requires std::is_base_of_v<RefCounted, T>
struct Marshal<T*> {
    static void Push(lua_State* L, const T* v) {
        PushObject(L, const_cast<RefCounted*>(static_cast<const RefCounted*>(v)), TypeOf<T>());
    }
    static T* Check(lua_State* L, int i, const Site& s, int pos) {
        return CheckObject<T>(L, i, s, pos, true);
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return true;
        Box* b = ToBox(L, i);
        return b && b->kind == BoxKind::Object && (!TypeOf<T>() || b->type->IsA(TypeOf<T>()));
    }
};

template <class T>
struct Marshal<Ref<T>> {
    static void Push(lua_State* L, const Ref<T>& v) { Marshal<T*>::Push(L, v.Get()); }
    static Ref<T> Check(lua_State* L, int i, const Site& s, int pos) {
        return Ref<T>(Marshal<T*>::Check(L, i, s, pos));
    }
    static bool Is(lua_State* L, int i) { return Marshal<T*>::Is(L, i); }
};

// A reference parameter to an object is the object itself.
template <class T>
requires std::is_base_of_v<RefCounted, T>
struct Marshal<T> {
    static void Push(lua_State* L, const T& v) { Marshal<T*>::Push(L, &v); }
};

// ---- structs (values and records) -----------------------------------------------------------

template <class T>
requires(std::is_class_v<T> && !std::is_base_of_v<RefCounted, T> &&
         std::is_copy_constructible_v<T>) struct Marshal<T> {
    static void Push(lua_State* L, const T& v) {
        const TypeInfo* t = TypeOf<T>();
        if (!t) RaiseError(L, (std::string("type not exported: ") + typeid(T).name()).c_str());
        PushValue(L, t, &v);
    }
    static T Check(lua_State* L, int i, const Site& s, int pos) {
        const TypeInfo* t = TypeOf<T>();
        if (lua_isnone(L, i)) return T{};
        void* p = t ? ToStruct(L, i, t) : nullptr;
        if (!p) ArgError(L, s, pos, t ? t->luaName : typeid(T).name(), i);
        return *static_cast<T*>(p);
    }
    static bool Is(lua_State* L, int i) {
        const TypeInfo* t = TypeOf<T>();
        return lua_isnone(L, i) || (t && ToStruct(L, i, t));
    }
};

// A pointer to a struct crosses as a copy (none for null); as an argument it points into the
// caller's box for the length of the call.
template <class T>
requires(std::is_class_v<T> && !std::is_base_of_v<RefCounted, T>) struct Marshal<T*> {
    using V = std::remove_cv_t<T>;
    static void Push(lua_State* L, const T* v) {
        if (!v) return lua_pushnil(L);
        Marshal<V>::Push(L, *v);
    }
    static T* Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return nullptr;
        void* p = TypeOf<V>() ? ToStruct(L, i, TypeOf<V>()) : nullptr;
        if (!p) ArgError(L, s, pos, TypeOf<V>() ? TypeOf<V>()->luaName : "struct", i);
        return static_cast<T*>(p);
    }
    static bool Is(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || (TypeOf<V>() && ToStruct(L, i, TypeOf<V>()));
    }
};

}  // namespace Engine::Lua
