#pragma once
// A Lua table held from C++ (a Lua table argument arrives as one). Copies refer to the same
// table. Once its VM has closed a table reads as empty and calls do nothing.
#include <string>

#include "base/Callback.h"
#include "base/Ref.h"

namespace Engine {

class Object;

class QV_HIDDEN Table {
public:
    Table() = default;
    explicit Table(Ref<RefCounted> ref) : ref_(std::move(ref)) {}

    explicit operator bool() const;
    bool operator==(const Table& o) const;

    bool HasFunction(const std::string& key) const;
    // The function under the key, called with the table as its only argument; none when the
    // key holds no function now.
    Callback<void()> Method(const std::string& key) const;
    // The function under the key as a callback that takes the table; none when there is none.
    Callback<void(Table)> Function(const std::string& key) const;
    // Calls t[key](t) when it is a function. A Lua error becomes Engine::ScriptError.
    void CallMethod(const std::string& key) const;
    void Set(const std::string& key, Object* value) const;
    void Set(const std::string& key, bool value) const;

    const Ref<RefCounted>& ref() const { return ref_; }

private:
    Ref<RefCounted> ref_;  // a Lua::ValueRef
};

}  // namespace Engine
