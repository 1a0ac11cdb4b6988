/*
 * Reads, prints and compares the tagged value: the getters test the stored type and fall back to a
 * default, while ToString and operator== switch on the kind. The kind is the index of the stored
 * alternative, so the enum and the variant's type list must keep the same order. Text for live
 * objects goes through one process-wide hook when it is set.
 */
#include "base/Variant.h"

#include "base/Format.h"
#include "base/TypeName.h"

namespace Engine {
namespace {

std::string (*g_objectText)(const RefCounted&) = nullptr;

}  // namespace

Variant::Variant(Ref<RefCounted> v) {
    // Null becomes None rather than an Object holding nothing. Raw is tested, not the handle
    // itself, so a dead object is still stored as Object.
    if (v.Raw()) v_ = std::move(v);
}

Variant::Variant(Ref<ScriptValue> v) {
    if (v.Raw()) v_ = std::move(v);
}

bool Variant::AsBool() const {
    auto* p = std::get_if<bool>(&v_);
    return p && *p;
}

int64_t Variant::AsInteger() const {
    auto* p = std::get_if<int64_t>(&v_);
    return p ? *p : 0;
}

double Variant::AsNumber() const {
    if (auto* p = std::get_if<double>(&v_)) return *p;
    if (auto* p = std::get_if<int64_t>(&v_)) return double(*p);
    return 0;
}

const std::string& Variant::AsText() const {
    // Handed out by reference, so the fallback must outlive the call.
    static const std::string empty;
    auto* p = std::get_if<std::string>(&v_);
    return p ? *p : empty;
}

RefCounted* Variant::AsObject() const {
    auto* p = std::get_if<Ref<RefCounted>>(&v_);
    return p ? p->Get() : nullptr;
}

ScriptValue* Variant::AsScript() const {
    auto* p = std::get_if<Ref<ScriptValue>>(&v_);
    return p ? p->Get() : nullptr;
}

std::string Variant::ToString() const {
    switch (kind()) {
        case Kind::None:
            return "";
        case Kind::Bool:
            return qv::ToText(AsBool());
        case Kind::Integer:
            return qv::ToText(AsInteger());
        case Kind::Number:
            return qv::ToText(AsNumber());
        case Kind::Text:
            return AsText();
        case Kind::Object: {
            const RefCounted* o = std::get<Ref<RefCounted>>(v_).Raw();
            // The handle keeps a dead object's memory, so this test is valid; it prints "null",
            // while None prints nothing.
            if (!o->IsAlive()) return "null";
            return g_objectText ? g_objectText(*o) : qv::TypeName(typeid(*o));
        }
        case Kind::Script: {
            const ScriptValue* s = std::get<Ref<ScriptValue>>(v_).Raw();
            return s->IsAlive() ? s->ToString() : "null";
        }
    }
    return "";
}

bool Variant::operator==(const Variant& o) const {
    // Integer 1 and Number 1.0 are unequal here, though AsNumber gives 1 for both.
    if (v_.index() != o.v_.index()) return false;
    switch (kind()) {
        case Kind::Object:
            // Through Get, two different dead objects would both be null and compare equal.
            return std::get<Ref<RefCounted>>(v_).Raw() == std::get<Ref<RefCounted>>(o.v_).Raw();
        case Kind::Script:
            return std::get<Ref<ScriptValue>>(v_).Raw() == std::get<Ref<ScriptValue>>(o.v_).Raw();
        default:
            return v_ == o.v_;
    }
}

void Variant::SetObjectText(std::string (*text)(const RefCounted&)) {
    g_objectText = text;
}

}  // namespace Engine
