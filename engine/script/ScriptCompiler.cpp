#include "script/ScriptCompiler.h"

#include <lua.hpp>

#include <memory>

#include "base/Error.h"

namespace qv {
namespace {

int Collect(lua_State*, const void* p, size_t size, void* out) {
    auto* bytes = static_cast<Bytes*>(out);
    const auto* b = static_cast<const uint8_t*>(p);
    bytes->insert(bytes->end(), b, b + size);
    return 0;
}

}  // namespace

Bytes CompileScript(const std::string& source, const std::string& fileName) {
    std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
    if (!L) throw Engine::Error("cannot create a Lua state");
    // Text only: a chunk that is already binary is refused rather than passed on unchecked.
    if (luaL_loadbufferx(L.get(), source.data(), source.size(), ("@" + fileName).c_str(), "t") !=
        LUA_OK)
        throw Engine::ScriptError(lua_tostring(L.get(), -1));
    Bytes out;
    lua_dump(L.get(), Collect, &out, 0);
    return out;
}

}  // namespace qv
