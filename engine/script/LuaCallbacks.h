#pragma once
// Callbacks, tables, any value and events: the Lua values the host keeps hold of by reference.
// Part of Lua.h, which includes the parts in order: a specialisation must be seen before any
// use of Marshal, so include Lua.h rather than this file.
#include "base/Callback.h"
#include "base/Variant.h"
#include "script/LuaContainers.h"
#include "script/Table.h"

namespace Engine::Lua {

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

}  // namespace Engine::Lua
