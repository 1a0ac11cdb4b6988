// How `require` finds modules: the built-in libraries, the host's loaders and searchers put at
// a position of their own.
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>

#include "base/Error.h"
#include "base/Format.h"
#include "script/Lua.h"
#include "script/Vm.h"

namespace qv {

namespace {

char kBuiltins;

// Loads a found chunk as `require` expects: the loader and its extra value.
int LoadFound(lua_State* L, const std::vector<uint8_t>& chunk, const std::string& name) {
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(chunk.data()), chunk.size(),
                        ("@" + name).c_str()) != LUA_OK)
        return lua_error(L);
    lua_pushstring(L, name.c_str());
    return 2;
}

// Runs one searcher; 0 when it had nothing, a Lua error when it raised.
int Ask(lua_State* L, Vm::Searcher& s, const std::string& module) {
    std::vector<uint8_t> chunk;
    std::string name;
    bool found = false;
    std::optional<std::string> failure;
    try {
        found = s(module, chunk, name);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) return luaL_error(L, "%s", failure->c_str());
    return found ? LoadFound(L, chunk, name) : 0;
}

// Puts the value on top into the list below it at position, moving later entries on.
void InsertAt(lua_State* L, lua_Integer position) {
    lua_Integer n = luaL_len(L, -2);
    lua_Integer at = std::clamp<lua_Integer>(position, 1, n + 1);
    for (lua_Integer i = n + 1; i > at; --i) {
        lua_rawgeti(L, -2, i - 1);
        lua_rawseti(L, -3, i);
    }
    lua_rawseti(L, -2, at);
}

int SearchBuiltin(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kBuiltins);
    if (lua_getfield(L, -1, name) != LUA_TNIL) return 1;
    lua_pushfstring(L, "\n\tno built-in library '%s'", name);
    return 1;
}

// The opener of a shared library: upvalues name and path.
int OpenShared(lua_State* L) {
    std::string name = lua_tostring(L, lua_upvalueindex(1));
    std::string path = lua_tostring(L, lua_upvalueindex(2));
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return luaL_error(L, "module '%s' is not included in this build", name.c_str());
    // Kept for the rest of the process: the state may hold its functions until it closes.
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return luaL_error(L, "module '%s' failed to load: %s", name.c_str(), ::dlerror());
    std::string symbol = "luaopen_" + name;
    std::replace(symbol.begin(), symbol.end(), '.', '_');
    auto open = reinterpret_cast<lua_CFunction>(::dlsym(lib, symbol.c_str()));
    if (!open) return luaL_error(L, "module '%s' has no %s", name.c_str(), symbol.c_str());
    lua_settop(L, 0);
    lua_pushstring(L, name.c_str());
    return open(L);
}

}  // namespace

void Vm::InstallLoaders() {
    lua_newtable(L_);
    lua_rawsetp(L_, LUA_REGISTRYINDEX, &kBuiltins);
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, &Vm::Search, 1);
    InsertAt(L_, 2);
    lua_pushcfunction(L_, SearchBuiltin);
    InsertAt(L_, 2);
    lua_pop(L_, 2);
}

void Vm::AddSearcher(Searcher s) {
    searchers_.push_back(std::move(s));
}

void Vm::InsertSearcher(int position, Searcher s) {
    if (!L_) throw Engine::Error("the Lua VM is closed");
    inserted_.push_back(std::make_unique<Searcher>(std::move(s)));
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    lua_pushlightuserdata(L_, inserted_.back().get());
    lua_pushcclosure(L_, &Vm::SearchOne, 1);
    InsertAt(L_, position);
    lua_pop(L_, 2);
}

void Vm::RegisterBuiltin(const std::string& name, Opener open) {
    if (!L_) throw Engine::Error("the Lua VM is closed");
    lua_rawgetp(L_, LUA_REGISTRYINDEX, &kBuiltins);
    lua_pushcfunction(L_, open);
    lua_setfield(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

void Vm::RegisterSharedLibrary(const std::string& name, const std::string& path) {
    if (!L_) throw Engine::Error("the Lua VM is closed");
    lua_rawgetp(L_, LUA_REGISTRYINDEX, &kBuiltins);
    lua_pushstring(L_, name.c_str());
    lua_pushstring(L_, path.c_str());
    lua_pushcclosure(L_, OpenShared, 2);
    lua_setfield(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

int Vm::Search(lua_State* L) {
    auto* vm = static_cast<Vm*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string module = luaL_checkstring(L, 1);
    for (auto& s : vm->searchers_)
        if (int n = Ask(L, s, module)) return n;
    lua_pushfstring(L, "\n\tno script '%s' in the game", module.c_str());
    return 1;
}

int Vm::SearchOne(lua_State* L) {
    auto* s = static_cast<Searcher*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string module = luaL_checkstring(L, 1);
    if (int n = Ask(L, *s, module)) return n;
    lua_pushfstring(L, "\n\tno packed script '%s'", module.c_str());
    return 1;
}

}  // namespace qv
