#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/Ref.h"

struct lua_State;

namespace Engine::Lua {

// What every script reference keeps of its VM: the state while the VM is open, null after.
// References dropped on other threads are queued and released on the main thread.
struct VmToken : RefCounted {
    lua_State* L = nullptr;
    std::mutex lock;
    std::vector<int> pending;
    // The message handler of protected calls from C++ (a registry reference), -1 for the
    // standard traceback.
    int errorRef = -1;
    // Script functions held by the host. ClearBridges starts a new epoch, and references of an
    // older epoch no longer count.
    std::atomic<int> bridges{0};
    std::atomic<uint32_t> epoch{0};

    static Ref<VmToken> Of(lua_State* L);
    void Unref(int ref);
    void Drain();
};

const void* TagKey();
const void* TypeKey();
void InitState(lua_State* L);
int BoxGc(lua_State* L);
// The standard message handler: the message with a traceback.
int Traceback(lua_State* L);

}  // namespace Engine::Lua
