// What scripts cannot break: a closed VM's callbacks and patches do nothing, and Lua errors
// unwind C++ frames.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "base/Callback.h"
#include "fixtures/Sample.h"
#include "scene/World.h"
#include "script/Lua.h"
#include "script/Vm.h"

namespace {

using Engine::Callback;

// The chunk leaves its return value on top of the stack, where Check reads it at -1. The pop then
// restores the stack, and the callback keeps working without that slot.
Callback<int(int)> FunctionFrom(qv::Vm& vm, const char* code) {
    lua_State* L = vm.state();
    EXPECT_EQ(luaL_dostring(L, code), LUA_OK);
    static const Engine::Lua::Site site{"test", "function"};
    auto cb = Engine::Lua::Check<Callback<int(int)>>(L, -1, site, 1);
    lua_pop(L, 1);
    return cb;
}

TEST(Vm, CallbacksOfAClosedVmDoNothing) {
    qv::Vm vm;
    auto cb = FunctionFrom(vm, "return function(x) return x + 1 end");
    auto same = FunctionFrom(vm, "return nil");
    EXPECT_EQ(cb(1), 2);
    EXPECT_TRUE(bool(cb));
    vm.Close();
    // The callback outlives the Lua state here: it tests as empty, and a call gives int's zero
    // value instead of 2.
    EXPECT_FALSE(bool(cb));
    EXPECT_EQ(cb(1), 0);
}

TEST(Vm, TheSameFunctionIsTheSameCallback) {
    qv::Vm vm;
    lua_State* L = vm.state();
    luaL_dostring(L, "f = function() return 1 end; g = function() return 1 end");
    static const Engine::Lua::Site site{"test", "function"};
    lua_getglobal(L, "f");
    auto a = Engine::Lua::Check<Callback<int(int)>>(L, -1, site, 1);
    // Made from the same stack slot as a, so the two are separate conversions of one function. g
    // has the same body as f but is another function, and must differ.
    auto b = Engine::Lua::Check<Callback<int(int)>>(L, -1, site, 1);
    lua_getglobal(L, "g");
    auto c = Engine::Lua::Check<Callback<int(int)>>(L, -1, site, 1);
    lua_settop(L, 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    Engine::Multicast<void(int)> m;
    int calls = 0;
    Callback<void(int)> counter = [&](int) { ++calls; };
    m.Add(counter);
    m.Add(counter);
    // Remove takes off one of the two equal entries, so one call is left.
    m.Remove(counter);
    m.Invoke(1);
    EXPECT_EQ(calls, 1);
}

// Its destructor runs only if the stack is properly unwound; a plain longjmp out of the Lua call
// would leave the flag false.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

TEST(Vm, ALuaErrorUnwindsCppFrames) {
    qv::Vm vm;
    auto cb = FunctionFrom(vm, "return function(x) error('boom ' .. x) end");
    bool unwound = false;
    try {
        Guard g{&unwound};
        cb(7);
        FAIL() << "the error did not reach C++";
    } catch (const Engine::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("boom 7"), std::string::npos);
    }
    EXPECT_TRUE(unwound);
    // ...and a C++ exception is a Lua error on the way back.
    EXPECT_THROW(vm.Run("Engine.Node('n').layer = 99", "layer"), Engine::ScriptError);
}

TEST(Vm, PatchesEndWithTheirVm) {
    Engine::World::Get().Clear();
    // The node is held outside the VM's scope, so the same component is called before and after
    // the close. With the patch Bump gives 10; afterwards it rises by 1, no longer by the patch's
    // 10.
    Engine::Ref<Engine::Node> node(new Engine::Node("n"));
    auto* s = node->AddComponent<QVGame::SampleComponent>();
    {
        qv::Vm vm;
        vm.Run("hotpatch(SampleComponent, 'Step', function(self, by) return 10 end)", "patch");
        EXPECT_EQ(s->Bump(), 10);
        vm.Close();
        EXPECT_EQ(s->Bump(), 11);
    }
    Engine::World::Get().Clear();
}

}  // namespace
