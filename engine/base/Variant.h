#pragma once
// A value of any kind that scripts pass around: none, bool, integer, number, text, an engine
// object, or a value that only the script layer understands (a table, a function), held through
// a subclass of ScriptValue. Copies share the objects they hold.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace Engine {

// A script value kept alive outside the VM. The script layer subclasses it.
class QV_HIDDEN ScriptValue : public RefCounted {
public:
    virtual std::string ToString() const = 0;
};

class QV_VALUE Variant {
public:
    enum class Kind { None, Bool, Integer, Number, Text, Object, Script };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(int64_t(v)) {}
    Variant(int64_t v) : v_(v) {}
    Variant(float v) : v_(double(v)) {}
    Variant(double v) : v_(v) {}
    Variant(const char* v) : v_(std::string(v ? v : "")) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(Ref<RefCounted> v);
    Variant(Ref<ScriptValue> v);
    Variant(RefCounted* v) : Variant(Ref<RefCounted>(v)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<RefCounted, T>>>
    Variant(const Ref<T>& v) {
        if (!v.Raw()) return;
        if constexpr (std::is_base_of_v<ScriptValue, T>)
            v_ = Ref<ScriptValue>(v.Raw());
        else
            v_ = Ref<RefCounted>(v.Raw());
    }

    Kind kind() const { return Kind(v_.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    // Each getter gives its kind's value, or a default for any other kind.
    bool AsBool() const;
    int64_t AsInteger() const;
    // Integers convert; other kinds give 0.
    double AsNumber() const;
    const std::string& AsText() const;
    // Null for a dead object.
    RefCounted* AsObject() const;
    ScriptValue* AsScript() const;

    // The text the host prints: "" for none, "True"/"False", numbers without trailing zeros, an
    // object's own text (through the hook the scene layer installs) or its type's name.
    std::string ToString() const;

    // Identity for objects and script values, equality for the rest.
    bool operator==(const Variant& o) const;

    // How an object describes itself; the scene layer names its objects.
    QV_HIDDEN static void SetObjectText(std::string (*text)(const RefCounted& object));

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Ref<RefCounted>,
                 Ref<ScriptValue>>
        v_;
};

}  // namespace Engine
