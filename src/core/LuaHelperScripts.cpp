// Where LuaHelper's scripts come from: the packs, the loose files of desktop builds and the
// native libraries.
#include <sys/stat.h>

#include <algorithm>

#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/Logger.h"
#include "core/LuaHelper.h"
#include "core/LuaNative.h"
#include "core/PackKey.h"
#include "core/ProfilerWatcher.h"
#include "script/Lua.h"

extern "C" {
// These openers need C linkage because the libraries define them as C functions;
// RegisterAllBuildin passes their addresses to the VM.
int luaopen_cjson(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace QVGame {

// The text must end with a zero byte and hold none before it, since OpenSocket measures it up to
// the first zero.
extern const char kSocketScript[];

namespace {

constexpr int kPacksPerSeries = 10;

// stat follows symbolic links, so a link to a regular file counts; a folder, a missing path or any
// other stat failure gives false.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "socket" is the library's Lua half over "socket.core", compiled into the client.
int OpenSocket(lua_State* L) {
    // The "=" in the chunk name makes Lua show "socket" as it stands in messages instead of
    // quoting source text. When loading fails, the message is already on the stack, and lua_error
    // raises it without returning.
    if (luaL_loadbuffer(L, kSocketScript, std::char_traits<char>::length(kSocketScript),
                        "=socket") != LUA_OK)
        return lua_error(L);
    // The chunk gets the module name as its one argument, and its results are cut or padded to
    // one, which is the module's value.
    lua_pushstring(L, "socket");
    lua_call(L, 1, 1);
    return 1;
}

}  // namespace

// Packs are added from s0 to s9 and then from u0 to u9, and the cache gives a module to the pack
// added last, so a module in both s3 and u1 is served from u1. The first real failure returns at
// once, with the earlier packs still in the cache. Otherwise the result is the status of u9 alone,
// which may be 0 or -2, so a caller has to accept both.
int LuaHelper::LoadLuaPackToNative() {
    ProfilerWatcher::Begin("dispose and/or init m_luaCache");
    m_luaCache = qvlib_getOrCreateLuaCache();
    Logger::Log(qv::FormatN("m_luaCache = {0}", int64_t(reinterpret_cast<intptr_t>(m_luaCache))));
    ProfilerWatcher::EndAndPrint(qv::LogType::Warning);
    const std::string& language = settings_.language;
    int status = ERROR_OK;
    int64_t total = 0;
    for (const char* series : {"s", "u"}) {
        for (int i = 0; i < kPacksPerSeries; ++i) {
            total += LoadPack(series + std::to_string(i), language, status);
            if (status != ERROR_OK && status != ERROR_ERROR_DATA_NULL) return status;
        }
        // The total is not reset between the series: 30 chunks from the s packs and 5 from the u
        // packs are logged as 30 here and as 35 at the end.
        if (series[0] == 's') Logger::Log(qv::FormatN("{0} luac in S", total));
    }
    Logger::Log(qv::FormatN("Totally loaded {0} luac", total));
    return status;
}

// A pack that is not found, or whose lookup throws, counts as 0 chunks with status ERROR_OK, so
// the loop in LoadLuaPackToNative goes on to the next name. Only qvlib_addLuacZip can set another
// status.
int32_t LuaHelper::LoadPack(const std::string& name, const std::string& language, int& status) {
    status = ERROR_OK;
    std::optional<qv::Bytes> bytes;
    try {
        bytes = settings_.packs.Find(name, language);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    if (!bytes) return 0;
    int32_t count = 0;
    status = qvlib_addLuacZip(m_luaCache, name.c_str(), bytes->data(), bytes->size(),
                              PackKey::Get().c_str(), &count);
    const std::string line = qv::FormatN("loaded {0} luac in {1}, error: {2}", count, name, status);
    if (status != ERROR_OK && status != ERROR_ERROR_DATA_NULL)
        Logger::LogError(line);
    else
        Logger::Log(line);
    return count;
}

// m_luaEnv must already hold the VM, since every registration goes through it.
void LuaHelper::RegisterAllBuildin() {
    m_luaEnv->RegisterBuiltin("cjson", luaopen_cjson);
    m_luaEnv->RegisterBuiltin("lpeg", luaopen_lpeg);
    m_luaEnv->RegisterBuiltin("socket.core", luaopen_socket_core);
    m_luaEnv->RegisterBuiltin("socket", OpenSocket);
    // Not part of this build: served by the package's own library when it ships one. Only the
    // installed package is looked at, never the update directory.
    for (const char* name : {"pb", "ffi", "sproto.core", "crypt", "lsocket"}) {
        // Dots become folders: with nativeFolder "/lib", "sproto.core" is registered as
        // "/lib/sproto/core.so". Without a folder the name is registered with an empty path.
        std::string file = name;
        std::replace(file.begin(), file.end(), '.', '/');
        const std::string& folder = settings_.nativeFolder;
        m_luaEnv->RegisterSharedLibrary(name, folder.empty() ? "" : folder + "/" + file + ".so");
    }
}

// The entry modules lie directly under a root, all others in a branch or trunk folder. With
// productPath "/p/", branch "B1" and trunk "Base", "ui.shop" is tried as
// /p/Scripts/B1/ui/shop.lua, /p/Scripts/Base/ui/shop.lua, and then the same two under
// /p/Scripts_c. The root outranks the folder, so a trunk file in Scripts wins over a branch file
// in Scripts_c.
std::string LuaHelper::ResolveLooseFile(const std::string& module) const {
    const std::string& p = settings_.productPath;
    if (module == "Main" || module == "Agent" || module == "Test") {
        for (const char* root : {"Scripts", "Scripts_c"}) {
            const std::string path = qv::FormatN("{0}{1}/{2}.lua", p, root, module);
            if (IsFile(path)) return path;
        }
        return "";
    }
    // This only reports the slash; the lookup goes on, and "ui/shop" finds the same file as
    // "ui.shop".
    if (!settings_.publish && module.find('/') != std::string::npos)
        qv::LogError(qv::FormatN("路径{0}包含'/'，这在手机端会不支持，要改成'.'分隔", module));
    std::string dotted = module;
    std::replace(dotted.begin(), dotted.end(), '.', '/');
    // A module name arrives from scripts: it may not leave the script folders.
    const auto clean = qv::CleanRelativePath(dotted);
    if (!clean || clean->empty()) return "";
    const std::string& name = *clean;
    for (const char* root : {"Scripts", "Scripts_c"})
        for (const std::string* folder : {&settings_.branch, &settings_.trunk}) {
            const std::string path = qv::FormatN("{0}{1}/{2}/{3}.lua", p, root, *folder, name);
            if (IsFile(path)) return path;
        }
    return "";
}

// The file's path becomes the chunk name, so Lua messages point at the loose file. A file that
// cannot be read is logged and then treated like a missing one: the result is false, and chunk and
// chunkName stay as they were.
bool LuaHelper::LoadScript(const std::string& module, std::vector<uint8_t>& chunk,
                           std::string& chunkName) const {
    if (settings_.desktop) {
        const std::string path = ResolveLooseFile(module);
        if (!path.empty()) {
            try {
                chunk = qv::ReadFile(path);
                chunkName = path;
                return true;
            } catch (const std::exception& e) {
                Logger::LogException(e);
            }
        }
    }
    Logger::LogWarning(qv::FormatN("lua file not found: {0}", module));
    return false;
}

}  // namespace QVGame
