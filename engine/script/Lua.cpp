/*
 * Moves values between Lua and C++ through Box, a userdata header that records whether it holds a
 * counted object, an inline struct, a view into an owner's storage or a list. The Push functions
 * create boxes and take a reference where there is an owner, ToBox and ToStruct read them back,
 * and BoxGc drops the reference on collection. In the other direction ValueRef keeps a Lua value
 * in the registry and asks the shared VmToken whether the state still exists, while Call turns a
 * Lua error into a C++ exception. InitState must run before the first PushObject on a state.
 */
#include "script/Lua.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "base/Thread.h"
#include "script/VmToken.h"

namespace Engine::Lua {
namespace {

char kTag;      // key in our metatables
char kTypeKey;  // key in class tables: the TypeInfo
char kObjects;  // registry: weak table from object address to its userdata
char kListMeta, kCallableMeta;

// Rounds the header size up to a multiple of 16, where the inline struct begins: a Box of 40 bytes
// would give 48, one of 48 also 48.
constexpr size_t kDataOffset = (sizeof(Box) + 15) & ~size_t(15);

}  // namespace

const char* TypeName(lua_State* L, int idx) {
    if (Box* b = ToBox(L, idx)) return b->type ? b->type->luaName : "userdata";
    if (const TypeInfo* t = ToType(L, idx)) return t->luaName;
    return luaL_typename(L, idx);
}

// Does not return. Position 0 stands for self. A number given where SetElement wants an object
// reads: bad argument #1 to 'list.element' (object expected, got number).
void ArgError(lua_State* L, const Site& s, int pos, const char* wanted, int idx) {
    std::string got = lua_isnone(L, idx) ? "no value" : TypeName(L, idx);
    if (Box* b = ToBox(L, idx); b && b->ref && !b->ref->IsAlive()) got = "destroyed " + got;
    std::string m =
        pos == 0 ? std::string("bad self to '") : "bad argument #" + std::to_string(pos) + " to '";
    m += std::string(s.cls) + "." + s.member + "' (" + wanted + " expected, got " + got + ")";
    RaiseError(L, m.c_str());
}

void RaiseError(lua_State* L, const char* message) {
    lua_pushstring(L, message);
    lua_error(L);
    std::abort();  // not reached
}

void RaiseCaught(lua_State* L, std::string message) {
    lua_pushlstring(L, message.data(), message.size());
    // Lua has its own copy of the text by now. The string's storage is freed by hand because
    // lua_error may leave by longjmp, which runs no destructors.
    message.clear();
    message.shrink_to_fit();
    lua_error(L);
    std::abort();
}

// Our boxes carry the tag as their one user value: a cheaper test than the metatable's.
Box* ToBox(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
    bool ours =
        lua_getiuservalue(L, idx, 1) == LUA_TLIGHTUSERDATA && lua_touserdata(L, -1) == &kTag;
    // lua_getiuservalue pushes nil even for a userdata without user values, so there is one value
    // to pop in either case.
    lua_pop(L, 1);
    return ours ? static_cast<Box*>(lua_touserdata(L, idx)) : nullptr;
}

const TypeInfo* ToType(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TTABLE) return nullptr;
    // A raw read, so a class table's __index does not run; an ordinary table yields nil here and
    // thus a null result.
    lua_rawgetp(L, idx, &kTypeKey);
    auto* t = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return t;
}

// Accepts inline structs and views of `type` or a type derived from it. The pointer leads into the
// box or its owner, so it is good only while they live.
void* ToStruct(lua_State* L, int idx, const TypeInfo* type) {
    Box* b = ToBox(L, idx);
    if (!b || (b->kind != BoxKind::Value && b->kind != BoxKind::View) || !b->type->IsA(type))
        return nullptr;
    if (b->kind == BoxKind::View && b->ref && !b->ref->IsAlive()) return nullptr;
    return b->ptr;
}

CallSite Caller(lua_State* L) {
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sln", &ar);
        // C functions report a current line of -1, so the walk goes on to the nearest Lua
        // function. Lua may know no name for it, hence the "?".
        if (ar.currentline > 0) return {ar.short_src, ar.currentline, ar.name ? ar.name : "?"};
    }
    return {"?", 0, "?"};
}

// ---- metatables -------------------------------------------------------------------------------

void BuildMetatable(lua_State* L, const TypeInfo* t);  // in Classes.cpp

static void PushMetatable(lua_State* L, const TypeInfo* t) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, t) == LUA_TTABLE) return;
    lua_pop(L, 1);
    BuildMetatable(L, t);
}

static Box* NewBox(lua_State* L, size_t extra, bool tagged = true) {
    auto* b = static_cast<Box*>(lua_newuserdatauv(L, kDataOffset + extra, tagged ? 1 : 0));
    // Lua does not clear new userdata. Fields that a Push function leaves unset must read as null,
    // as `ref` does in a Value box, because later code tests them.
    std::memset(static_cast<void*>(b), 0, sizeof(Box));
    if (tagged) {
        lua_pushlightuserdata(L, &kTag);
        lua_setiuservalue(L, -2, 1);
    }
    return b;
}

void PushObject(lua_State* L, RefCounted* p, const TypeInfo* staticType) {
    if (!p || !p->IsAlive()) return lua_pushnil(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjects);
    // An object that still has a box gets the same one again, so a script can compare handles or
    // use them as table keys.
    if (lua_rawgetp(L, -1, p) == LUA_TUSERDATA) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    const TypeInfo* t = DynamicType(p, staticType);
    if (!t) {
        lua_pop(L, 1);
        RaiseError(L, (std::string("type not exported: ") + typeid(*p).name()).c_str());
    }
    Box* b = NewBox(L, 0);
    b->kind = BoxKind::Object;
    b->type = t;
    b->ref = p;
    b->ptr = p;
    p->AddRef();
    PushMetatable(L, t);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    // The table's values are weak, so the entry does not keep the box alive. Lua clears weak
    // values before it runs finalizers, so BoxGc releases p only after the entry is gone, and a
    // reused address cannot find an old box.
    lua_rawsetp(L, -3, p);
    lua_remove(L, -2);
}

void PushValue(lua_State* L, const TypeInfo* t, const void* src) {
    Box* b = NewBox(L, t->size);
    b->kind = BoxKind::Value;
    b->type = t;
    b->ptr = reinterpret_cast<char*>(b) + kDataOffset;
    // The struct is built inside the userdata, and BoxGc destructs it there. With a null `src` it
    // stays as constructed.
    t->construct(b->ptr);
    if (src) t->copy(b->ptr, src);
    PushMetatable(L, t);
    lua_setmetatable(L, -2);
}

// `owner` must not be null: its reference is what keeps `ptr` valid. Views are not cached, so two
// of the same record are separate userdata.
void PushView(lua_State* L, const TypeInfo* t, void* ptr, RefCounted* owner) {
    Box* b = NewBox(L, 0);
    b->kind = BoxKind::View;
    b->type = t;
    b->ref = owner;
    b->ptr = ptr;
    owner->AddRef();
    PushMetatable(L, t);
    lua_setmetatable(L, -2);
}

int BoxGc(lua_State* L) {
    auto* b = static_cast<Box*>(lua_touserdata(L, 1));
    if (!b) return 0;
    if (b->kind == BoxKind::Value && b->ptr) b->type->destruct(b->ptr);
    if (b->ref) b->ref->Release();
    b->ref = nullptr;
    b->ptr = nullptr;
    return 0;
}

// ---- list views ---------------------------------------------------------------------------------

static Box* CheckList(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b || b->kind != BoxKind::List) RaiseError(L, "not a list");
    if (b->ref && !b->ref->IsAlive()) RaiseError(L, "the list's owner is destroyed");
    return b;
}

int GetElement(lua_State* L, const FieldType* ft, void* p, RefCounted* owner);
void SetElement(lua_State* L, int idx, const FieldType* ft, void* p);

static int ListIndex(lua_State* L) {
    Box* b = CheckList(L);
    if (!lua_isinteger(L, 2)) return lua_pushnil(L), 1;
    lua_Integer i = lua_tointeger(L, 2);
    size_t n = b->list->listSize(b->ptr);
    // Indices start at 1. Reading past the end gives nil, which is also what ends an ipairs loop.
    if (i < 1 || size_t(i) > n) return lua_pushnil(L), 1;
    return GetElement(L, b->list->element, b->list->listAt(b->ptr, size_t(i - 1)), b->ref);
}

static int ListNewIndex(lua_State* L) {
    Box* b = CheckList(L);
    lua_Integer i = luaL_checkinteger(L, 2);
    size_t n = b->list->listSize(b->ptr);
    // Writing one past the end appends. With 3 elements, index 4 grows the list to 4 before
    // listAt() takes the new slot's address, while 0 and 5 raise an error.
    if (i == lua_Integer(n) + 1)
        b->list->listResize(b->ptr, n + 1);
    else if (i < 1 || size_t(i) > n)
        RaiseError(L, ("list index " + std::to_string(i) + " out of range").c_str());
    SetElement(L, 3, b->list->element, b->list->listAt(b->ptr, size_t(i - 1)));
    return 0;
}

static int ListLen(lua_State* L) {
    Box* b = CheckList(L);
    lua_pushinteger(L, lua_Integer(b->list->listSize(b->ptr)));
    return 1;
}

void PushListView(lua_State* L, const FieldType* list, void* ptr, RefCounted* owner) {
    Box* b = NewBox(L, 0);
    b->kind = BoxKind::List;
    b->list = list;
    b->ref = owner;
    b->ptr = ptr;
    if (owner) owner->AddRef();
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kListMeta) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 5);
        lua_pushboolean(L, 1);
        lua_rawsetp(L, -2, &kTag);
        lua_pushcfunction(L, ListIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, ListNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, ListLen);
        lua_setfield(L, -2, "__len");
        lua_pushcfunction(L, BoxGc);
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kListMeta);
    }
    lua_setmetatable(L, -2);
}

// ---- native callables -------------------------------------------------------------------------

void PushNativeCallable(lua_State* L, Ref<RefCounted> holder, lua_CFunction call) {
    Box* b = NewBox(L, 0, false);  // not an object a script may pass back as one
    b->kind = BoxKind::Object;
    b->ref = holder.Raw();
    // This count belongs to the box and is released by BoxGc; `holder` gives back its own on
    // return.
    holder->AddRef();
    lua_createtable(L, 0, 3);
    lua_pushboolean(L, 1);
    lua_rawsetp(L, -2, &kCallableMeta);
    lua_pushcfunction(L, call);
    lua_setfield(L, -2, "__call");
    lua_pushcfunction(L, BoxGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
}

void PushType(lua_State* L, const TypeInfo* t);  // in Classes.cpp

void PushEventBox(lua_State* L, void* event, RefCounted* owner, const void* key,
                  const luaL_Reg* methods) {
    Box* b = NewBox(L, 0, false);
    b->ref = owner;
    b->ptr = event;
    if (owner) owner->AddRef();
    // The metatable is built once per key and VM, so `methods` matters only on the first call with
    // a key.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 4);
        lua_pushboolean(L, 1);
        lua_rawsetp(L, -2, key);
        lua_newtable(L);
        luaL_setfuncs(L, methods, 0);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, BoxGc);
        lua_setfield(L, -2, "__gc");
        lua_pushstring(L, "Engine.Event");
        lua_setfield(L, -2, "__name");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    }
    lua_setmetatable(L, -2);
}

// ---- script values as C++ references
// --------------------------------------------------------------

ValueRef::ValueRef(lua_State* L, int idx) : vm_(VmToken::Of(L)) {
    auto* t = static_cast<VmToken*>(vm_.Raw());
    if (t && lua_type(L, idx) == LUA_TFUNCTION) {
        // Functions are counted in the token as bridges, and the epoch is remembered so the
        // destructor knows which count it belongs to.
        bridge_ = true;
        epoch_ = t->epoch.load();
        t->bridges.fetch_add(1);
    }
    lua_pushvalue(L, idx);
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

ValueRef::~ValueRef() {
    auto* t = static_cast<VmToken*>(vm_.Raw());
    if (!t) return;
    // Takes back only a count made in the current epoch: a reference made in epoch 3 and destroyed
    // in epoch 4 leaves the counter alone.
    if (bridge_ && epoch_ == t->epoch.load()) t->bridges.fetch_sub(1);
    t->Unref(ref_);
}

bool ValueRef::Live() const {
    auto* t = static_cast<VmToken*>(vm_.Raw());
    return t && t->L;
}

lua_State* ValueRef::state() const {
    auto* t = static_cast<VmToken*>(vm_.Raw());
    return t ? t->L : nullptr;
}

bool ValueRef::Push(lua_State*& L) const {
    // The token can outlive its state, in which case L is null. Then nothing is pushed and the
    // caller's L is untouched; on success the caller has one value to pop.
    lua_State* s = state();
    if (!s) return false;
    if (!qv::IsMainThread()) throw Error("a script function was called off the main thread");
    L = s;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    return true;
}

bool ValueRef::Same(const ValueRef& o) const {
    if (vm_.Raw() != o.vm_.Raw()) return false;
    // The same slot is the same value, even after the state is gone. Different slots can still
    // hold one function, since luaL_ref makes a new slot each time, so the values themselves are
    // compared, without metamethods.
    if (ref_ == o.ref_) return true;
    lua_State* L = state();
    if (!L) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_rawgeti(L, LUA_REGISTRYINDEX, o.ref_);
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, msg, 1);
    return 1;
}

void Call(lua_State* L, int nargs, int nresults) {
    // The function's own index. With the function at 5 and two arguments the top is 7, so base is
    // 5; the handler goes in at 5 and pushes the function to 6. Once the handler is removed,
    // results or the error message start at 5.
    int base = lua_gettop(L) - nargs;
    Ref<VmToken> token = VmToken::Of(L);
    if (token && token->errorRef > 0)
        lua_rawgeti(L, LUA_REGISTRYINDEX, token->errorRef);
    else
        lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    int rc = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (rc != LUA_OK) {
        // Copied before the pop, since Lua may free the string once it is off the stack.
        std::string m = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error object is not a string";
        lua_pop(L, 1);
        throw ScriptError(m);
    }
}

std::string LuaValue::ToString() const {
    lua_State* L = nullptr;
    if (!ref->Push(L)) return "";
    size_t n = 0;
    const char* t = luaL_tolstring(L, -1, &n);
    std::string out(t, n);
    lua_pop(L, 2);
    return out;
}

void Marshal<Variant>::Push(lua_State* L, const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::None:
            return lua_pushnil(L);
        case Variant::Kind::Bool:
            return lua_pushboolean(L, v.AsBool());
        case Variant::Kind::Integer:
            return lua_pushinteger(L, lua_Integer(v.AsInteger()));
        case Variant::Kind::Number:
            return lua_pushnumber(L, v.AsNumber());
        case Variant::Kind::Text:
            return Lua::Push(L, v.AsText());
        case Variant::Kind::Object:
            return PushObject(L, v.AsObject(), nullptr);
        case Variant::Kind::Script: {
            auto* lv = dynamic_cast<LuaValue*>(v.AsScript());
            lua_State* owner = nullptr;
            if (!lv || !lv->ref->Push(owner)) return lua_pushnil(L);
            // Push() uses the token's state, while L may be a coroutine of the same VM with its
            // own stack.
            if (owner != L) lua_xmove(owner, L, 1);
            return;
        }
    }
    lua_pushnil(L);
}

Variant Marshal<Variant>::Check(lua_State* L, int i, const Site&, int) {
    switch (lua_type(L, i)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
            return Variant(bool(lua_toboolean(L, i)));
        case LUA_TNUMBER:
            if (lua_isinteger(L, i)) return Variant(int64_t(lua_tointeger(L, i)));
            return Variant(double(lua_tonumber(L, i)));
        case LUA_TSTRING: {
            size_t n = 0;
            const char* p = lua_tolstring(L, i, &n);
            return Variant(std::string(p, n));
        }
        default:
            // A destroyed object becomes a null reference. Functions, tables and boxes of other
            // kinds stay in the VM and are held through a LuaValue.
            if (Box* b = ToBox(L, i); b && b->kind == BoxKind::Object)
                return Variant(Ref<RefCounted>(b->ref->IsAlive() ? b->ref : nullptr));
            return Variant(Ref<ScriptValue>(new LuaValue(L, i)));
    }
}

// Registry set-up of a new state.
void InitState(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    // PushObject indexes this table without checking that it exists.
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjects);
}

const void* TagKey() {
    return &kTag;
}
const void* TypeKey() {
    return &kTypeKey;
}

}  // namespace Engine::Lua
