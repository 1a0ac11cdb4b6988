/*
 * Owns the Lua VM and the native script cache and takes them from start to shutdown. Start loads
 * the script packs when publishing, creates the VM, registers the built-ins, installs the
 * searchers and then runs the Agent and Main modules. Restart disposes of the VM and goes through
 * Start again. A null m_luaEnv marks the stopped state: Start requires it, and Tick, GC and the VM
 * options do nothing in it.
 */
#include "core/LuaHelper.h"

#include "base/Format.h"
#include "core/InvalidLuacException.h"
#include "core/Logger.h"
#include "core/LuaNative.h"
#include "core/ProfilerWatcher.h"
#include "script/Lua.h"

namespace QVGame {
namespace {

// Runs step between a start-up stopwatch's Begin and its print, also when step raises.
template <class F>
void Timed(const std::string& message, qv::LogType type, F&& step) {
    ProfilerWatcher::Begin(message);
    try {
        step();
    } catch (...) {
        ProfilerWatcher::EndAndPrint(type);
        // Raised again so that a failed step also ends Start.
        throw;
    }
    ProfilerWatcher::EndAndPrint(type);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

LuaHelper& LuaHelper::instance() {
    static LuaHelper helper;
    return helper;
}

LuaHelper::~LuaHelper() {
    ClearLuaCache();
    // At exit the engine objects a VM holds may be gone already: the VM is left to the process.
    if (m_luaEnv) m_luaEnv->AddRef();
}

LuaHelper::Settings& LuaHelper::settings() {
    return settings_;
}

qv::Vm* LuaHelper::luaEnv() const {
    return m_luaEnv.Raw();
}

bool LuaHelper::holdsCache() const {
    return m_luaCache != nullptr;
}

void LuaHelper::Start() {
    if (m_luaEnv) {
        Logger::LogError("LuaHelper.Start() is called repeatedly!");
        return;
    }
    ClearLuaCache();
    if (settings_.publish) {
        int result = ERROR_OK;
        Timed("LuaHelper.LoadLuaPackToNative()", qv::LogType::Warning,
              [&] { result = LoadLuaPackToNative(); });
        // ERROR_ERROR_DATA_NULL does not stop the start; the native searcher below is then
        // installed only if a cache is held. Other errors end here, before a VM exists, so Start
        // can be called again.
        if (result != ERROR_OK && result != ERROR_ERROR_DATA_NULL) {
            ClearLuaCache();
            throw InvalidLuacException("[LuaHelper] LoadLuaPackToNative() failed!");
        }
    }
    Timed("LuaHelper: new LuaEnv()", qv::LogType::Log, [&] { m_luaEnv = new qv::Vm; });
    Timed("LuaHelper.RegisterAllBuildin()", qv::LogType::Log, [&] { RegisterAllBuildin(); });
    if (settings_.publish && m_luaCache)
        Timed("LuaHelper.InitNativeLoader()", qv::LogType::Log,
              [&] { qvlib_initLuaSearcher(m_luaEnv->state(), 3); });
    Timed("LuaHelper.InitLoader()", qv::LogType::Log, [&] {
        m_luaEnv->AddSearcher(
            [this](const std::string& module, std::vector<uint8_t>& chunk, std::string& chunkName) {
                return LoadScript(module, chunk, chunkName);
            });
    });
    // Comes last because these modules need the built-ins and searchers set up above. If one
    // raises, m_luaEnv stays set, and another Start is refused until Destroy or Restart clears it.
    Timed("LuaHelper: require Agent and Main", qv::LogType::Log,
          [&] { m_luaEnv->Run("require 'Agent'\nrequire 'Main'\n", "chunk"); });
}

void LuaHelper::Tick() {
    if (m_luaEnv) m_luaEnv->Tick();
}

void LuaHelper::GC() {
    // The host has no collector of its own: Lua's full collection runs the finalisers that
    // drop host references, and the tick releases what they dropped.
    if (!m_luaEnv) return;
    m_luaEnv->Collect();
    Tick();
    // A second collection can take the Lua objects that became unreachable only when the tick
    // released the host references.
    m_luaEnv->Collect();
}

void LuaHelper::PrepareToRestart() {
    Tick();
}

void LuaHelper::PrepareToRelaunch() {
    Logger::Log("LuaHelper.PrepareToRelaunch()");
    Tick();
    GC();
    Tick();
    CheckInvalidRef();
}

void LuaHelper::Restart() {
    // Lets finalisers run and drop their host references while the VM still exists.
    GC();
    if (m_luaEnv) {
        m_luaEnv->ClearBridges();
        Tick();
        CheckInvalidRef();
        m_luaEnv->Dispose();
        // Must be null before Start, which otherwise logs an error and returns without making a
        // new VM.
        m_luaEnv = nullptr;
    }
    Start();
}

void LuaHelper::CheckInvalidRef() {
    if (!m_luaEnv) return;
    try {
        m_luaEnv->Run("LuaUtil.print_func_ref_by_host()", "chunk");
    } catch (const std::exception& e) {
        // Logged and not passed on, so a failing check does not stop a restart or relaunch.
        Logger::LogException(e);
    }
}

void LuaHelper::ClearLuaCache() {
    if (m_luaCache) {
        qvlib_destroyLuaCache();
        // Cleared so that a second call does not destroy the cache twice.
        m_luaCache = nullptr;
    }
    Logger::Log("LuaHelper.ClearLuaCache()");
}

void LuaHelper::Destroy() {
    ClearLuaCache();
    if (!m_luaEnv) return;
    m_luaEnv->Dispose();
    m_luaEnv = nullptr;
}

bool LuaHelper::TryToQuit() {
    Logger::LogWarning("TryToQuit");
    // Quitting is allowed unless the script refuses, so having no VM or no tryToQuit function
    // means yes.
    bool answer = true;
    if (m_luaEnv) {
        lua_State* L = m_luaEnv->state();
        // The stack height is remembered and restored on every way out, including a raised error,
        // so nothing is left on the Lua stack.
        const int top = lua_gettop(L);
        if (lua_getglobal(L, "tryToQuit") == LUA_TFUNCTION) {
            try {
                Engine::Lua::Call(L, 0, 1);
                // Only a real false refuses: for nil, lua_isboolean gives 0 and the answer stays
                // true, and a number such as 0 also counts as yes.
                answer = !(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
            } catch (...) {
                lua_settop(L, top);
                throw;
            }
        }
        lua_settop(L, top);
    }
    Logger::LogWarning(TrueFalse(answer));
    return answer;
}

void LuaHelper::SetCustomerErrorFunc(const std::string& funcName) {
    // The helper keeps no copy of the name, so a call before Start has no effect.
    if (m_luaEnv) m_luaEnv->SetCustomerErrorFunc(funcName);
}

void LuaHelper::SetIgnoreDelegateRef(bool value) {
    if (m_luaEnv) m_luaEnv->SetIgnoreDelegateRef(value);
}

void LuaHelper::SetRemoveOnRequire(bool flag) {
    if (m_luaCache) {
        qvlib_setRemoveOnGet(m_luaCache, flag);
        m_luaCache = nullptr;
    }
    Logger::Log(qv::FormatN("LuaHelper.SetRemoveOnRequire({0})", TrueFalse(flag)));
}

}  // namespace QVGame
