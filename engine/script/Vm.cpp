/*
 * Opens, serves and closes one Lua state. The constructor prepares the registry, the globals, the
 * class tables and the message receiver; chunks, global functions and component messages then run
 * on that state. A shared token carries the state pointer to script references, which may outlive
 * the VM: Close nulls it, and Unref and Drain then leave Lua alone. References dropped off the
 * main thread wait in the token's queue until Tick or DrainReleases.
 */
#include "script/Vm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Thread.h"
#include "reflect/PatchSlot.h"
#include "scene/Component.h"
#include "scene/Messages.h"
#include "script/Lua.h"
#include "script/Patch.h"
#include "script/VmToken.h"

namespace Engine::Lua {

namespace {
// Only the addresses matter: they serve as unique registry keys.
char kToken, kVm;
}

Ref<VmToken> VmToken::Of(lua_State* L) {
    // Coroutines share the registry, so their states find the same token; a state without the
    // entry gives a null reference.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kToken);
    auto* t = static_cast<VmToken*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return Ref<VmToken>(t);
}

void VmToken::Unref(int ref) {
    if (qv::IsMainThread()) {
        if (L) luaL_unref(L, LUA_REGISTRYINDEX, ref);
        return;
    }
    // A Lua state must not be used by two threads at once, so the reference is only queued here.
    std::lock_guard g(lock);
    if (L) pending.push_back(ref);
}

void VmToken::Drain() {
    std::vector<int> refs;
    {
        std::lock_guard g(lock);
        // Swapped out so that the lock is not held during the luaL_unref calls.
        refs.swap(pending);
    }
    if (L)
        for (int r : refs) luaL_unref(L, LUA_REGISTRYINDEX, r);
}

}  // namespace Engine::Lua

namespace qv {

using namespace Engine;
using namespace Engine::Lua;

struct Vm::Token : VmToken {};

namespace {

int Print(lua_State* L) {
    int n = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        size_t len = 0;
        // Honours __tostring and pushes the text, hence the pop below; print(1, nil) writes "1", a
        // tab and "nil".
        const char* s = luaL_tolstring(L, i, &len);
        if (i > 1) line += '\t';
        line.append(s, len);
        lua_pop(L, 1);
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return 0;
}

// Puts the class table of t at its dotted name, creating the tables on the way.
void Place(lua_State* L, const TypeInfo* t) {
    std::string path = t->luaName;
    lua_pushglobaltable(L);
    size_t start = 0;
    for (;;) {
        // For "Engine.ScriptRoutine" the first pass finds the dot at 6 and enters "Engine"; the
        // second finds none and stores the class under "ScriptRoutine".
        size_t dot = path.find('.', start);
        std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Raw access: class tables refuse ordinary assignment.
        if (dot == std::string::npos) {
            lua_pushstring(L, part.c_str());
            PushType(L, t);
            lua_rawset(L, -3);
            lua_pop(L, 1);
            return;
        }
        lua_pushstring(L, part.c_str());
        if (lua_rawget(L, -2) != LUA_TTABLE) {
            lua_pop(L, 1);
            // The prefix up to this dot is a full name; if it names a class, that class's own
            // table holds the nested one instead of a plain table.
            const TypeInfo* parent = Types::FindByName(path.substr(0, dot));
            if (parent)
                PushType(L, parent);
            else
                lua_newtable(L);
            lua_pushstring(L, part.c_str());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        start = dot + 1;
    }
}

// A message is a call of the component's exported method of that name, through its thunk, so
// that it is checked like a call from Lua and a patch of the method catches it.
bool Deliver(lua_State* L, int errorFunc, Component* c, const std::string& method,
             const Variant& arg) {
    lua_CFunction fn = nullptr;
    // Starts at the most derived type, so its binding of a method wins over one in a base.
    for (const TypeInfo* t = DynamicType(c, nullptr); t && !fn; t = t->base) {
        const auto* b = static_cast<const ClassBinding*>(t->binding);
        for (int i = 0; b && i < b->count && !fn; ++i)
            if (b->members[i].kind == MemberKind::Method && method == b->members[i].name)
                fn = b->members[i].fn;
    }
    if (!fn) return false;
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, errorFunc);
    lua_pushcfunction(L, fn);
    PushObject(L, c, nullptr);
    int n = 1;
    if (!arg.IsNone()) {
        Marshal<Variant>::Push(L, arg);
        n = 2;
    }
    // The handler sits at top + 1, below the call: with top 3 it is at 4, the thunk at 5 and the
    // component at 6.
    if (lua_pcall(L, n, 0, top + 1) != LUA_OK)
        LogError(FormatN("{0}.{1}: {2}", c->ToString(), method, lua_tostring(L, -1)));
    lua_settop(L, top);
    // True means the method was found; one that raised an error has been logged and still counts
    // as delivered.
    return true;
}

}  // namespace

Vm::Vm() : token_(new Token) {
    L_ = luaL_newstate();
    if (!L_) throw Error("cannot create a Lua state");
    token_->L = L_;
    // Has to precede the print registration and InstallLoaders, which replace or extend what it
    // creates.
    luaL_openlibs(L_);
    InitState(L_);
    lua_pushlightuserdata(L_, token_.Raw());
    lua_rawsetp(L_, LUA_REGISTRYINDEX, &kToken);
    lua_pushlightuserdata(L_, this);
    lua_rawsetp(L_, LUA_REGISTRYINDEX, &kVm);
    lua_register(L_, "print", Print);
    lua_register(L_, "hotpatch", HotPatch);
    std::vector<const TypeInfo*> types(Types::All().begin(), Types::All().end());
    // Fewer dots first, so an outer class is in place before the classes nested in it.
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) {
        return std::count(a->luaName, a->luaName + std::strlen(a->luaName), '.') <
               std::count(b->luaName, b->luaName + std::strlen(b->luaName), '.');
    });
    for (auto* t : types) Place(L_, t);
    InstallLoaders();
    lua_pushcfunction(L_, Traceback);
    _rawErrorFuncRef = luaL_ref(L_, LUA_REGISTRYINDEX);
    // The receiver captures this, so Close has to clear it. Off the main thread it returns false
    // without touching Lua.
    messageToken_ =
        Messages::SetReceiver([this](Component* c, const std::string& method, const Variant& arg) {
            return IsMainThread() && L_ && Deliver(L_, errorFuncRef(), c, method, arg);
        });
}

Vm::~Vm() {
    Close();
}

bool Vm::IsOpen() const {
    return L_ != nullptr;
}
lua_State* Vm::state() const {
    return L_;
}

Vm* Vm::Of(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kVm);
    auto* v = static_cast<Vm*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return v;
}

void Vm::Close() {
    if (!L_) return;
    Messages::ClearReceiver(messageToken_);
    UnpatchAll(L_);
    lua_State* L = L_;
    {
        std::lock_guard g(token_->lock);
        token_->pending.clear();
    }
    // Nulled before lua_close because finalizers run inside it: a reference dropped there must
    // find no state to release into.
    token_->L = nullptr;  // from here every callback of this VM does nothing
    L_ = nullptr;
    lua_close(L);
}

void Vm::Run(const std::string& code, const std::string& chunkName) {
    Run(std::vector<uint8_t>(code.begin(), code.end()), chunkName);
}

void Vm::Run(const std::vector<uint8_t>& code, const std::string& chunkName) {
    if (!L_) throw Error("the Lua VM is closed");
    int top = lua_gettop(L_);
    if (luaL_loadbuffer(L_, reinterpret_cast<const char*>(code.data()), code.size(),
                        ("@" + chunkName).c_str()) != LUA_OK) {
        // Copied first, since the text belongs to the stack value that lua_settop removes.
        std::string m = lua_tostring(L_, -1);
        lua_settop(L_, top);
        throw ScriptError(m);
    }
    Call(L_, 0, 0);
    lua_settop(L_, top);
}

bool Vm::CallGlobal(const std::string& name) {
    if (!L_) return false;
    int top = lua_gettop(L_);
    if (lua_getglobal(L_, name.c_str()) != LUA_TFUNCTION) {
        lua_settop(L_, top);
        return false;
    }
    Call(L_, 0, 0);
    lua_settop(L_, top);
    return true;
}

void Vm::Collect() {
    if (L_) lua_gc(L_, LUA_GCCOLLECT);
}

int Vm::MemoryKB() const {
    // Counts whole kilobytes: 2500 bytes in use give 2.
    return L_ ? lua_gc(L_, LUA_GCCOUNT) : 0;
}

void Vm::DrainReleases() {
    token_->Drain();
}

void Vm::Tick() {
    if (!L_) return;
    // Drained first, so that the collector's step can already work on what was released.
    DrainReleases();
    lua_gc(L_, LUA_GCSTEP, 0);
}

void Vm::SetCustomerErrorFunc(const std::string& funcName) {
    if (!L_) return;
    int top = lua_gettop(L_);
    if (lua_getglobal(L_, funcName.c_str()) != LUA_TFUNCTION) {
        lua_settop(L_, top);
        qv::LogError(FormatN("get {0} fail!", funcName));
        return;
    }
    // luaL_ref pops the function and keeps that value, so assigning the global again later does
    // not change the handler.
    int ref = luaL_ref(L_, LUA_REGISTRYINDEX);
    if (_customerErrorFuncRef >= 0) luaL_unref(L_, LUA_REGISTRYINDEX, _customerErrorFuncRef);
    _customerErrorFuncRef = ref;
    UseErrorFunc();
}

void Vm::ClearCustomerErrorFunc() {
    if (L_ && _customerErrorFuncRef >= 0) luaL_unref(L_, LUA_REGISTRYINDEX, _customerErrorFuncRef);
    _customerErrorFuncRef = -1;
    UseErrorFunc();
}

int Vm::errorFuncRef() const {
    return _customerErrorFuncRef >= 0 ? _customerErrorFuncRef : _rawErrorFuncRef;
}

void Vm::UseErrorFunc() {
    // Without a custom handler the token gets -1, whereas errorFuncRef gives the standard
    // handler's reference. Needed after each change of the custom reference, or the token keeps a
    // released one.
    token_->errorRef = _customerErrorFuncRef;
}

void Vm::SetIgnoreDelegateRef(bool value) {
    ignoreDelegateRef_ = value;
}

bool Vm::ignoreDelegateRef() const {
    return ignoreDelegateRef_;
}

void Vm::ClearBridges() {
    // Only the counting restarts; the functions themselves are not released here.
    token_->epoch.fetch_add(1);
    token_->bridges.store(0);
}

int Vm::LiveBridges() const {
    return std::max(0, token_->bridges.load());
}

void Vm::Dispose() {
    if (!L_) return;
    // Refuses before anything has changed, so the VM stays open and the caller can drop the
    // functions and try again.
    if (!ignoreDelegateRef_ && LiveBridges() > 0)
        throw Error(
            FormatN("the Lua VM cannot be disposed while the host holds {0} of its "
                    "functions",
                    LiveBridges()));
    ClearCustomerErrorFunc();
    Tick();
    Close();
}

}  // namespace qv
