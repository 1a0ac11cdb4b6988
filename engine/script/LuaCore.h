#pragma once
// The boxes, errors and entry points that every marshaller builds on.
// Part of Lua.h, which includes the parts in order: a specialisation must be seen before any
// use of Marshal, so include Lua.h rather than this file.
#include <lua.hpp>

#include <string>
#include <type_traits>

#include "base/CallSite.h"
#include "base/Error.h"
#include "base/Ref.h"
#include "reflect/Field.h"
#include "reflect/Type.h"

namespace Engine::Lua {

// The member a thunk is working for, for error messages.
struct Site {
    const char* cls;
    const char* member;
};

[[noreturn]] void ArgError(lua_State* L, const Site& s, int pos, const char* wanted, int idx);
[[noreturn]] void RaiseError(lua_State* L, const char* message);
// Turns a C++ exception caught in a thunk into a Lua error (called outside the catch block).
[[noreturn]] void RaiseCaught(lua_State* L, std::string message);

enum class BoxKind : uint8_t { Object, Value, View, List };

// The header of every userdata this layer makes. Objects hold one reference; values own their
// storage (right after the header); views point into an object they keep alive.
struct Box {
    BoxKind kind;
    const TypeInfo* type;
    RefCounted* ref;  // the object, or the owner of a view (one reference held); null for values
    void* ptr;        // the object, the value's storage or the viewed storage
    const FieldType* list;  // of a list view
};

Box* ToBox(lua_State* L, int idx);
void PushObject(lua_State* L, RefCounted* p, const TypeInfo* staticType);
// A new value box of the type, copied from src.
void PushValue(lua_State* L, const TypeInfo* type, const void* src);
void PushView(lua_State* L, const TypeInfo* type, void* ptr, RefCounted* owner);
void PushListView(lua_State* L, const FieldType* list, void* ptr, RefCounted* owner);
void PushType(lua_State* L, const TypeInfo* type);
const TypeInfo* ToType(lua_State* L, int idx);
// The storage of a value or view box of the type (or a derived one), or null.
void* ToStruct(lua_State* L, int idx, const TypeInfo* type);
// The Lua caller's file and line.
CallSite Caller(lua_State* L);
const char* TypeName(lua_State* L, int idx);

// Script functions as callbacks. The target remembers its VM; calls after the VM closed do
// nothing, and a call off the main thread is refused.
class ValueRef : public RefCounted {
public:
    ValueRef(lua_State* L, int idx);
    ~ValueRef() override;
    bool Live() const;
    bool Same(const ValueRef& o) const;
    // Pushes the function; false (nothing pushed) once the VM has closed.
    bool Push(lua_State*& L) const;
    lua_State* state() const;
    int ref() const { return ref_; }

private:
    Ref<RefCounted> vm_;
    int ref_;
    bool bridge_ = false;  // a function, counted by its VM until its epoch ends
    uint32_t epoch_ = 0;
};
// Runs the function on the stack with n arguments; a Lua error becomes Engine::ScriptError.
void Call(lua_State* L, int nargs, int nresults);

template <class T>
struct Marshal;

template <class T>
using Stored = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
void Push(lua_State* L, const T& v) {
    Marshal<Stored<T>>::Push(L, v);
}
inline void Push(lua_State* L, const char* v) {
    if (v)
        lua_pushstring(L, v);
    else
        lua_pushnil(L);
}
template <class T>
Stored<T> Check(lua_State* L, int idx, const Site& s, int pos) {
    return Marshal<Stored<T>>::Check(L, idx, s, pos);
}
template <class T>
bool Is(lua_State* L, int idx) {
    return Marshal<Stored<T>>::Is(L, idx);
}

}  // namespace Engine::Lua
