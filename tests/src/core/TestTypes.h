#pragma once
// Until the generated type tables are linked in, a test registers the few component types whose
// copying or adding by type it needs. A type the tables already hold is left as it is.
#include <memory>
#include <string>

#include "base/TypeName.h"
#include "reflect/Type.h"
#include "scene/Component.h"

namespace QVGame::test {

template <class T>
const Engine::TypeInfo* EnsureComponentType(const Engine::TypeInfo* base) {
    if (auto* t = Engine::TypeOf<T>()) return t;
    static const std::string name = qv::ShortTypeName(typeid(T));
    static Engine::TypeInfo info{};
    info.name = name.c_str();
    info.luaName = name.c_str();
    info.kind = Engine::TypeKind::Object;
    info.cpp = &typeid(T);
    info.base = base;
    info.size = sizeof(T);
    if constexpr (!std::is_abstract_v<T>)
        info.create = []() -> Engine::RefCounted* { return new T; };
    Engine::Types::Register(&info);
    return &info;
}

template <class T>
const Engine::TypeInfo* EnsureComponentType() {
    return EnsureComponentType<T>(EnsureComponentType<Engine::Component>(nullptr));
}

}  // namespace QVGame::test
