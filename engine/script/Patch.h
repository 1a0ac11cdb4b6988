#pragma once
// Hot patches: `hotpatch(Class, "Method", fn [, paramCount])` replaces a method of the
// framework through its slot; nil takes the patch off. Patches end with their VM.
#include <lua.hpp>

#include "reflect/PatchSlot.h"

namespace Engine::Lua {

int HotPatch(lua_State* L);
void UnpatchAll(lua_State* L);
// For the generated invokers: pushes the patch function and returns its state.
lua_State* PatchBegin(const PatchSlot& slot);

}  // namespace Engine::Lua
