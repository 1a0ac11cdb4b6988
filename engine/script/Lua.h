#pragma once
// Marshalling between C++ values and Lua, for the generated bindings and the VM's owner only.
// Every check names the class, the member, the position and the type wanted.
// The parts, in the order their specialisations must be seen: the core boxes, scalars, objects
// and structs, containers, then callbacks and events. This file adds what the generated tables
// use to reach fields and receivers.
#include <string>
#include <type_traits>

#include "script/LuaCallbacks.h"

namespace Engine::Lua {

// The type of a data member from its member pointer type.
template <class>
struct MemberTypeOf;
template <class C, class T>
struct MemberTypeOf<T C::*> {
    using type = T;
};
template <class MP>
using MemberType = typename MemberTypeOf<std::remove_cv_t<MP>>::type;

// ---- fields -------------------------------------------------------------------------------

using FieldGet = int (*)(lua_State* L, void* storage, RefCounted* owner);
using FieldSet = void (*)(lua_State* L, int idx, void* storage, const Site& s);

// Structs and lists held by an object are live views; everything else is copied.
template <class T>
int GetField(lua_State* L, void* p, RefCounted* owner) {
    auto& v = *static_cast<T*>(p);
    if constexpr (IsMulticast<T>::value) {
        IsMulticast<T>::View::Push(L, &v, owner);
    } else if constexpr (std::is_class_v<T> && !std::is_base_of_v<RefCounted, T> &&
                         !std::is_same_v<T, std::string> &&
                         !std::is_same_v<T, std::vector<uint8_t>> && !IsRef<T>::value &&
                         std::is_copy_constructible_v<T>) {
        if constexpr (IsVector<T>::value) {
            // A list inside a value has no owner to keep it: it is copied like the value.
            if (owner && FieldTypeOf<T>()->kind == FieldKind::List)
                PushListView(L, FieldTypeOf<T>(), p, owner);
            else
                Lua::Push<T>(L, v);
        } else {
            const TypeInfo* t = TypeOf<T>();
            if (t && t->kind == TypeKind::Record && owner)
                PushView(L, t, p, owner);
            else
                Lua::Push<T>(L, v);
        }
    } else {
        Lua::Push<T>(L, v);
    }
    return 1;
}

template <class T>
void SetField(lua_State* L, int idx, void* p, const Site& s) {
    if constexpr (std::is_const_v<T> || !std::is_copy_assignable_v<T> || IsMulticast<T>::value) {
        RaiseError(L, (std::string(s.cls) + "." + s.member + " is read-only").c_str());
    } else {
        *static_cast<T*>(p) = Lua::Check<T>(L, idx, s, 1);
    }
}

// The receiver of a method: an object handle, a value or a view.
template <class T>
T& Self(lua_State* L, const Site& s) {
    if constexpr (std::is_base_of_v<RefCounted, T>) {
        return *CheckObject<T>(L, 1, s, 0, false);
    } else {
        void* p = TypeOf<T>() ? ToStruct(L, 1, TypeOf<T>()) : nullptr;
        if (!p) ArgError(L, s, 0, TypeOf<T>() ? TypeOf<T>()->luaName : "value", 1);
        return *static_cast<T*>(p);
    }
}

// Default construction of object types for AddComponent and templates; null when not possible.
template <class T>
RefCounted* Make() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return new T();
    else
        return nullptr;
}

// ---- class tables -------------------------------------------------------------------------

enum class MemberKind : uint8_t {
    Method,
    Static,
    Getter,
    Setter,
    StaticGetter,
    StaticSetter,
    Constructor,
    Meta
};

struct Member {
    const char* name;
    MemberKind kind;
    lua_CFunction fn;
};

// What the generated table of a class gives the VM.
struct ClassBinding {
    const Member* members;
    int count;
};

}  // namespace Engine::Lua
