#pragma once
// The one owner of a Lua state. Opening registers every exported class; closing ends every
// callback and patch that came from this VM.
#include <cstdint>
#include <functional>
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
    // Calls a global function with no arguments; false when there is none.
    bool CallGlobal(const std::string& name);
    void Collect();
    int MemoryKB() const;

    // Runs on the main thread between frames: releases references dropped on other threads.
    void DrainReleases();

    struct Token;  // what callbacks keep: the state while open, null after Close

private:
    lua_State* L_ = nullptr;
    Engine::Ref<Token> token_;
    std::vector<Searcher> searchers_;
    static int Search(lua_State* L);
};

}  // namespace qv
