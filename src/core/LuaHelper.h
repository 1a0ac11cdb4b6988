#pragma once
// The owner of the client's one Lua VM. In publish builds it loads the twenty script packs
// ("s0".."s9", "u0".."u9", each possibly in a "{pack}_{language}" variant) into the native script
// cache, whose searcher serves `require` ahead of the framework's own loader; on desktop,
// modules are loose files under "Scripts" (then "Scripts_c"), the branch's folder before the
// trunk's. It starts, ticks, collects, restarts and disposes the VM for the launch component.
//
// A pack that fails to load stops pack loading: the cache is destroyed and Start raises
// InvalidLuacException. Errors of the entry scripts leave Start as Engine::ScriptError and the
// VM stays. Main thread only; not visible to Lua.
#include <cstdint>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "core/ScriptPackLocator.h"
#include "script/Vm.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT LuaHelper {
public:
    // The two results of adding a pack that count as success; -2: the pack held no data.
    static constexpr int ERROR_OK = 0;
    static constexpr int ERROR_ERROR_DATA_NULL = -2;

    // What the launch component and the resource book decide; set before Start.
    struct Settings {
        bool publish = true;   // packs, not loose files
        bool desktop = false;  // loose files may be read
        std::string language;
        std::string productPath;  // holds "Scripts" and "Scripts_c", ends with "/"
        std::string branch = "Base";
        std::string trunk = "Base";
        std::string nativeFolder;  // shared libraries the package ships (Lua modules)
        ScriptPackLocator packs;
    };

    static LuaHelper& instance();
    Settings& settings();

    void Start();
    void Tick();
    void GC();
    void PrepareToRestart();
    void PrepareToRelaunch();
    void Restart();
    void CheckInvalidRef();
    void ClearLuaCache();
    void Destroy();
    bool TryToQuit();
    void SetCustomerErrorFunc(const std::string& funcName);
    void SetIgnoreDelegateRef(bool value);
    void SetRemoveOnRequire(bool flag);

    // The VM, or null.
    qv::Vm* luaEnv() const;
    bool holdsCache() const;

    // The loose file of a module on desktop, or "" (see the header comment).
    std::string ResolveLooseFile(const std::string& module) const;

    ~LuaHelper();

private:
    LuaHelper() = default;
    int LoadLuaPackToNative();
    int32_t LoadPack(const std::string& name, const std::string& language, int& status);
    void RegisterAllBuildin();
    bool LoadScript(const std::string& module, std::vector<uint8_t>& chunk,
                    std::string& chunkName) const;

    Engine::Ref<qv::Vm> m_luaEnv;
    void* m_luaCache = nullptr;
    Settings settings_;
};

}  // namespace QVGame
