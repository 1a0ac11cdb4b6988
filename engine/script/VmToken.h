#pragma once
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

    static Ref<VmToken> Of(lua_State* L);
    void Unref(int ref);
    void Drain();
};

const void* TagKey();
const void* TypeKey();
void InitState(lua_State* L);
int BoxGc(lua_State* L);

}  // namespace Engine::Lua
