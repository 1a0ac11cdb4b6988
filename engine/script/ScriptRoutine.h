#pragma once
// A routine written in Lua: Engine.ScriptRoutine(fn) runs fn as a Lua coroutine once a
// component starts it (comp:StartRoutine(r)). What fn yields says what to wait for: nothing,
// the next frame; a number, that many scaled seconds; a routine, its end; a request, its
// completion; "EndOfFrame", the end of this frame. An error ends the routine and is logged with its
// traceback.
#include "base/Callback.h"
#include "scene/Routine.h"

namespace Engine {

class ScriptRoutine : public Coroutine {
public:
    explicit ScriptRoutine(Callback<void()> body);
    ~ScriptRoutine() override;

protected:
    bool Resume(Wait& next) override;
    void Discard() override;

private:
    Ref<RefCounted> thread_;  // the Lua thread, as a script reference
};

}  // namespace Engine
