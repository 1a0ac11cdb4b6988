#pragma once
// Marshalling between C++ values and Lua, for the generated bindings and the VM's owner only.
// Every check names the class, the member, the position and the type wanted.
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/CallSite.h"
#include "base/Callback.h"
#include "base/Error.h"
#include "base/LiveList.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "reflect/Field.h"
#include "reflect/Type.h"
#include "script/Table.h"

namespace Engine::Lua {

// The member a thunk is working for, for error messages.
struct Site {
    const char* cls;
    const char* member;
};

[[noreturn]] void ArgError(lua_State* L, const Site& s, int pos, const char* wanted, int idx);
[[noreturn]] void RaiseError(lua_State* L, const char* message);
// Turns a C++ exception caught in a thunk into a Lua error (called outside the catch block).
[[noreturn]] void RaiseCaught(lua_State* L, std::string message);

enum class BoxKind : uint8_t { Object, Value, View, List };

// The header of every userdata this layer makes. Objects hold one reference; values own their
// storage (right after the header); views point into an object they keep alive.
struct Box {
    BoxKind kind;
    const TypeInfo* type;
    RefCounted* ref;  // the object, or the owner of a view (one reference held); null for values
    void* ptr;        // the object, the value's storage or the viewed storage
    const FieldType* list;  // of a list view
};

Box* ToBox(lua_State* L, int idx);
void PushObject(lua_State* L, RefCounted* p, const TypeInfo* staticType);
// A new value box of the type, copied from src.
void PushValue(lua_State* L, const TypeInfo* type, const void* src);
void PushView(lua_State* L, const TypeInfo* type, void* ptr, RefCounted* owner);
void PushListView(lua_State* L, const FieldType* list, void* ptr, RefCounted* owner);
void PushType(lua_State* L, const TypeInfo* type);
const TypeInfo* ToType(lua_State* L, int idx);
// The storage of a value or view box of the type (or a derived one), or null.
void* ToStruct(lua_State* L, int idx, const TypeInfo* type);
// The Lua caller's file and line.
CallSite Caller(lua_State* L);
const char* TypeName(lua_State* L, int idx);

// Script functions as callbacks. The target remembers its VM; calls after the VM closed do
// nothing, and a call off the main thread is refused.
class ValueRef : public RefCounted {
public:
    ValueRef(lua_State* L, int idx);
    ~ValueRef() override;
    bool Live() const;
    bool Same(const ValueRef& o) const;
    // Pushes the function; false (nothing pushed) once the VM has closed.
    bool Push(lua_State*& L) const;
    lua_State* state() const;
    int ref() const { return ref_; }

private:
    Ref<RefCounted> vm_;
    int ref_;
    bool bridge_ = false;  // a function, counted by its VM until its epoch ends
    uint32_t epoch_ = 0;
};
// Runs the function on the stack with n arguments; a Lua error becomes Engine::ScriptError.
void Call(lua_State* L, int nargs, int nresults);

template <class T>
struct Marshal;

template <class T>
using Stored = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
void Push(lua_State* L, const T& v) {
    Marshal<Stored<T>>::Push(L, v);
}
inline void Push(lua_State* L, const char* v) {
    if (v)
        lua_pushstring(L, v);
    else
        lua_pushnil(L);
}
template <class T>
Stored<T> Check(lua_State* L, int idx, const Site& s, int pos) {
    return Marshal<Stored<T>>::Check(L, idx, s, pos);
}
template <class T>
bool Is(lua_State* L, int idx) {
    return Marshal<Stored<T>>::Is(L, idx);
}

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

// ---- callbacks ----------------------------------------------------------------------------

template <class R, class... A>
struct FunctionTarget final : Callback<R(A...)>::Target {
    FunctionTarget(lua_State* L, int idx) : fn(new ValueRef(L, idx)) {}
    R Call(A... a) override {
        lua_State* L = nullptr;
        if (!fn->Push(L)) {
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        int base = lua_gettop(L) - 1;
        (Lua::Push<A>(L, a), ...);
        Lua::Call(L, int(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) {
            static const Site site{"callback", "result"};
            Stored<R> r = Lua::Check<R>(L, -1, site, 1);
            lua_settop(L, base);
            return r;
        } else {
            lua_settop(L, base);
        }
    }
    bool Same(const typename Callback<R(A...)>::Target& o) const override {
        auto* f = dynamic_cast<const FunctionTarget*>(&o);
        return f && fn->Same(*f->fn);
    }
    bool Live() const override { return fn->Live(); }
    Ref<ValueRef> fn;
};

// A C++ callback seen from Lua: a userdata with __call.
void PushNativeCallable(lua_State* L, Ref<RefCounted> holder, lua_CFunction call);

template <class R, class... A>
struct Marshal<Callback<R(A...)>> {
    using C = Callback<R(A...)>;
    struct Holder : RefCounted {
        C cb;
    };
    static void Push(lua_State* L, const C& c) {
        if (!c.target()) return lua_pushnil(L);
        if (auto* f = dynamic_cast<FunctionTarget<R, A...>*>(c.target().Raw())) {
            lua_State* owner = nullptr;
            if (f->fn->Push(owner) && owner != nullptr) {
                if (owner == L || lua_mainthread_of(owner) == lua_mainthread_of(L)) {
                    if (owner != L) lua_xmove(owner, L, 1);
                    return;
                }
                lua_pop(owner, 1);
            }
        }
        Ref<Holder> h(new Holder);
        h->cb = c;
        PushNativeCallable(L, h, &CallNative);
    }
    static int CallNative(lua_State* L) {
        auto* h = static_cast<Holder*>(static_cast<Box*>(lua_touserdata(L, 1))->ref);
        static const Site site{"callback", "call"};
        if constexpr (std::is_void_v<R>) {
            CallWith(L, h->cb, site, std::index_sequence_for<A...>{});
            return 0;
        } else {
            Lua::Push<R>(L, CallWith(L, h->cb, site, std::index_sequence_for<A...>{}));
            return 1;
        }
    }
    template <size_t... I>
    static R CallWith(lua_State* L, const C& c, const Site& s, std::index_sequence<I...>) {
        (void)L;
        (void)s;
        return c(Lua::Check<A>(L, int(I) + 2, s, int(I) + 1)...);
    }
    static C Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return C();
        if (lua_type(L, i) != LUA_TFUNCTION) ArgError(L, s, pos, "function", i);
        return C(Ref<typename C::Target>(new FunctionTarget<R, A...>(L, i)));
    }
    static bool Is(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION;
    }

    static lua_State* lua_mainthread_of(lua_State* L) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
        lua_State* m = lua_tothread(L, -1);
        lua_pop(L, 1);
        return m;
    }
};

// The type of a data member from its member pointer type.
template <class>
struct MemberTypeOf;
template <class C, class T>
struct MemberTypeOf<T C::*> {
    using type = T;
};
template <class MP>
using MemberType = typename MemberTypeOf<std::remove_cv_t<MP>>::type;

template <>
struct Marshal<Table> {
    static void Push(lua_State* L, const Table& t) {
        lua_State* owner = nullptr;
        auto* v = static_cast<ValueRef*>(t.ref().Raw());
        if (!v || !v->Push(owner)) return lua_pushnil(L);
        if (owner != L) lua_xmove(owner, L, 1);
    }
    static Table Check(lua_State* L, int i, const Site& s, int pos) {
        if (lua_isnoneornil(L, i)) return Table();
        if (!lua_istable(L, i)) ArgError(L, s, pos, "table", i);
        return Table(Ref<RefCounted>(new ValueRef(L, i)));
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
};

// ---- any value ----

// A Lua value the host keeps: tables, functions, values and views keep their identity.
class LuaValue final : public ScriptValue {
public:
    LuaValue(lua_State* L, int idx) : ref(new ValueRef(L, idx)) {}
    std::string ToString() const override;
    Ref<ValueRef> ref;
};

template <>
struct Marshal<Variant> {
    static void Push(lua_State* L, const Variant& v);
    static Variant Check(lua_State* L, int i, const Site& s, int pos);
    static bool Is(lua_State*, int) { return true; }
};

// ---- events ----

void PushEventBox(lua_State* L, void* event, RefCounted* owner, const void* key,
                  const luaL_Reg* methods);

// An event held by an object, seen from Lua as a live view: ev:Add(fn), ev:Remove(fn),
// ev:Clear(), ev:Count(). The view keeps the owner alive; a dead owner refuses every call.
template <class... A>
struct EventView {
    using M = Multicast<void(A...)>;
    static M& Target(lua_State* L) {
        auto* b = static_cast<Box*>(lua_touserdata(L, 1));
        if (!b || lua_rawlen(L, 1) < sizeof(Box) || !lua_getmetatable(L, 1))
            RaiseError(L, "not an event");
        bool ours = lua_rawgetp(L, -1, reinterpret_cast<const void*>(&Push)) != LUA_TNIL;
        lua_pop(L, 2);
        if (!ours) RaiseError(L, "not an event");
        if (b->ref && !b->ref->IsAlive()) RaiseError(L, "the event's owner is destroyed");
        return *static_cast<M*>(b->ptr);
    }
    static int Add(lua_State* L) {
        static const Site site{"event", "Add"};
        Target(L).Add(Lua::Check<typename M::Handler>(L, 2, site, 1));
        return 0;
    }
    static int Remove(lua_State* L) {
        static const Site site{"event", "Remove"};
        Target(L).Remove(Lua::Check<typename M::Handler>(L, 2, site, 1));
        return 0;
    }
    static int Clear(lua_State* L) {
        Target(L).Clear();
        return 0;
    }
    static int Count(lua_State* L) {
        lua_pushinteger(L, Target(L).Count());
        return 1;
    }
    static void Push(lua_State* L, M* m, RefCounted* owner) {
        static const luaL_Reg methods[] = {{"Add", Add},
                                           {"Remove", Remove},
                                           {"Clear", Clear},
                                           {"Count", Count},
                                           {nullptr, nullptr}};
        PushEventBox(L, m, owner, reinterpret_cast<const void*>(&Push), methods);
    }
};

template <class T>
struct IsMulticast : std::false_type {};
template <class... A>
struct IsMulticast<Multicast<void(A...)>> : std::true_type {
    using View = EventView<A...>;
};

// ---- fields -------------------------------------------------------------------------------

using FieldGet = int (*)(lua_State* L, void* storage, RefCounted* owner);
using FieldSet = void (*)(lua_State* L, int idx, void* storage, const Site& s);

// Structs and lists held by an object are live views; everything else is copied.
template <class T>
int GetField(lua_State* L, void* p, RefCounted* owner) {
    auto& v = *static_cast<T*>(p);
    if constexpr (IsMulticast<T>::value) {
        IsMulticast<T>::View::Push(L, &v, owner);
    } else if constexpr (std::is_class_v<T> && !std::is_base_of_v<RefCounted, T> &&
                         !std::is_same_v<T, std::string> &&
                         !std::is_same_v<T, std::vector<uint8_t>> && !IsRef<T>::value &&
                         std::is_copy_constructible_v<T>) {
        if constexpr (IsVector<T>::value) {
            // A list inside a value has no owner to keep it: it is copied like the value.
            if (owner && FieldTypeOf<T>()->kind == FieldKind::List)
                PushListView(L, FieldTypeOf<T>(), p, owner);
            else
                Lua::Push<T>(L, v);
        } else {
            const TypeInfo* t = TypeOf<T>();
            if (t && t->kind == TypeKind::Record && owner)
                PushView(L, t, p, owner);
            else
                Lua::Push<T>(L, v);
        }
    } else {
        Lua::Push<T>(L, v);
    }
    return 1;
}

template <class T>
void SetField(lua_State* L, int idx, void* p, const Site& s) {
    if constexpr (std::is_const_v<T> || !std::is_copy_assignable_v<T> || IsMulticast<T>::value) {
        RaiseError(L, (std::string(s.cls) + "." + s.member + " is read-only").c_str());
    } else {
        *static_cast<T*>(p) = Lua::Check<T>(L, idx, s, 1);
    }
}

// The receiver of a method: an object handle, a value or a view.
template <class T>
T& Self(lua_State* L, const Site& s) {
    if constexpr (std::is_base_of_v<RefCounted, T>) {
        return *CheckObject<T>(L, 1, s, 0, false);
    } else {
        void* p = TypeOf<T>() ? ToStruct(L, 1, TypeOf<T>()) : nullptr;
        if (!p) ArgError(L, s, 0, TypeOf<T>() ? TypeOf<T>()->luaName : "value", 1);
        return *static_cast<T*>(p);
    }
}

// Default construction of object types for AddComponent and templates; null when not possible.
template <class T>
RefCounted* Make() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return new T();
    else
        return nullptr;
}

// ---- class tables -------------------------------------------------------------------------

enum class MemberKind : uint8_t {
    Method,
    Static,
    Getter,
    Setter,
    StaticGetter,
    StaticSetter,
    Constructor,
    Meta
};

struct Member {
    const char* name;
    MemberKind kind;
    lua_CFunction fn;
};

// What the generated table of a class gives the VM.
struct ClassBinding {
    const Member* members;
    int count;
};

}  // namespace Engine::Lua
