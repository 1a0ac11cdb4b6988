#pragma once
// The one owner of a Lua state. Opening registers every exported class; closing ends every
// callback and patch that came from this VM.
//
// `require` asks, in order: package.preload, the built-in libraries (position 2), the loaders
// added with AddSearcher (position 3), then Lua's own searchers. InsertSearcher puts another at
// a given position. Protected calls from C++ into Lua use the error function: the standard
// traceback, or the global chosen with SetCustomerErrorFunc.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"

struct lua_State;

namespace qv {

class Vm : public Engine::RefCounted {
public:
    Vm();
    ~Vm() override;

    bool IsOpen() const;
    void Close();
    lua_State* state() const;
    // The VM that owns the state (a coroutine's state maps to its VM), or null.
    static Vm* Of(lua_State* L);

    // Runs a chunk (text or compiled); a Lua error becomes Engine::ScriptError.
    void Run(const std::string& code, const std::string& chunkName);
    void Run(const std::vector<uint8_t>& code, const std::string& chunkName);
    // `require` asks this before its own searchers: the chunk of a module and its name.
    using Searcher = std::function<bool(const std::string& module, std::vector<uint8_t>& chunk,
                                        std::string& chunkName)>;
    void AddSearcher(Searcher s);
    // A searcher of its own at position (1-based) of package.searchers, moving later ones on;
    // past the end it goes last.
    void InsertSearcher(int position, Searcher s);
    // A library opened by `require name` with its luaopen function.
    using Opener = int (*)(lua_State*);
    void RegisterBuiltin(const std::string& name, Opener open);
    // A library that lives in a shared object at path, loaded on the first `require name` with
    // its luaopen_ symbol (dots of the name as "_"). A missing file raises the Lua error
    // "module 'name' is not included in this build"; a file that does not load names the
    // loader's reason.
    void RegisterSharedLibrary(const std::string& name, const std::string& path);
    // Calls a global function with no arguments; false when there is none.
    bool CallGlobal(const std::string& name);
    void Collect();
    int MemoryKB() const;
    // Releases what other threads dropped and lets the collector take a step.
    void Tick();

    // The global of that name becomes the message handler of every protected call from C++.
    // A global that cannot be read or is no function logs "get {0} fail!" and changes nothing.
    void SetCustomerErrorFunc(const std::string& funcName);
    void ClearCustomerErrorFunc();
    // The registry reference of the handler in use (the custom one when set).
    int errorFuncRef() const;

    // Dispose refuses (Engine::Error) while the host still holds functions of this VM, unless
    // this switch is on or ClearBridges forgot them; Close never refuses.
    void SetIgnoreDelegateRef(bool value);
    bool ignoreDelegateRef() const;
    void ClearBridges();
    int LiveBridges() const;
    void Dispose();

    // Runs on the main thread between frames: releases references dropped on other threads.
    void DrainReleases();

    struct Token;  // what callbacks keep: the state while open, null after Close

private:
    lua_State* L_ = nullptr;
    Engine::Ref<Token> token_;
    std::vector<Searcher> searchers_;
    std::vector<std::unique_ptr<Searcher>> inserted_;
    int _customerErrorFuncRef = -1;
    int _rawErrorFuncRef = -1;
    int messageToken_ = 0;
    bool ignoreDelegateRef_ = false;
    static int Search(lua_State* L);
    static int SearchOne(lua_State* L);
    void InstallLoaders();
    void UseErrorFunc();
};

}  // namespace qv
