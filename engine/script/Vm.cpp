#include "script/Vm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/Error.h"
#include "base/Thread.h"
#include "reflect/PatchSlot.h"
#include "script/Lua.h"
#include "script/Patch.h"
#include "script/VmToken.h"

namespace Engine::Lua {

namespace {
char kToken, kVm;
}

Ref<VmToken> VmToken::Of(lua_State* L) {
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
    std::lock_guard g(lock);
    if (L) pending.push_back(ref);
}

void VmToken::Drain() {
    std::vector<int> refs;
    {
        std::lock_guard g(lock);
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

}  // namespace

Vm::Vm() : token_(new Token) {
    L_ = luaL_newstate();
    if (!L_) throw Error("cannot create a Lua state");
    token_->L = L_;
    luaL_openlibs(L_);
    InitState(L_);
    lua_pushlightuserdata(L_, token_.Raw());
    lua_rawsetp(L_, LUA_REGISTRYINDEX, &kToken);
    lua_pushlightuserdata(L_, this);
    lua_rawsetp(L_, LUA_REGISTRYINDEX, &kVm);
    lua_register(L_, "print", Print);
    lua_register(L_, "hotpatch", HotPatch);
    std::vector<const TypeInfo*> types(Types::All().begin(), Types::All().end());
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) {
        return std::count(a->luaName, a->luaName + std::strlen(a->luaName), '.') <
               std::count(b->luaName, b->luaName + std::strlen(b->luaName), '.');
    });
    for (auto* t : types) Place(L_, t);
    // require asks our searchers first.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, &Vm::Search, 1);
    for (lua_Integer i = luaL_len(L_, -2) + 1; i > 2; --i) {
        lua_rawgeti(L_, -2, i - 1);
        lua_rawseti(L_, -3, i);
    }
    lua_rawseti(L_, -2, 2);
    lua_pop(L_, 2);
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
    UnpatchAll(L_);
    lua_State* L = L_;
    {
        std::lock_guard g(token_->lock);
        token_->pending.clear();
    }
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
        std::string m = lua_tostring(L_, -1);
        lua_settop(L_, top);
        throw ScriptError(m);
    }
    Call(L_, 0, 0);
    lua_settop(L_, top);
}

void Vm::AddSearcher(Searcher s) {
    searchers_.push_back(std::move(s));
}

int Vm::Search(lua_State* L) {
    auto* vm = static_cast<Vm*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string module = luaL_checkstring(L, 1);
    std::vector<uint8_t> chunk;
    std::string name;
    for (auto& s : vm->searchers_) {
        bool found = false;
        try {
            found = s(module, chunk, name);
        } catch (const std::exception& e) {
            return luaL_error(L, "%s", e.what());
        }
        if (!found) continue;
        if (luaL_loadbuffer(L, reinterpret_cast<const char*>(chunk.data()), chunk.size(),
                            ("@" + name).c_str()) != LUA_OK)
            return lua_error(L);
        lua_pushstring(L, name.c_str());
        return 2;
    }
    lua_pushfstring(L, "\n\tno script '%s' in the game", module.c_str());
    return 1;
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
    return L_ ? lua_gc(L_, LUA_GCCOUNT) : 0;
}

void Vm::DrainReleases() {
    token_->Drain();
}

}  // namespace qv
