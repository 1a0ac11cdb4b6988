/*
 * Keeps the process-wide tables that lead from a C++ type, a Lua name or an owner type to the
 * registered TypeInfo and PatchSlot objects. Register and RegisterSlot fill them and the lookups
 * read them with no lock, so registration must not overlap a search from another thread. The field
 * searches of TypeInfo walk the base chain instead, and DynamicType starts from an object's
 * runtime type.
 */
#include "reflect/Type.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "reflect/PatchSlot.h"

namespace Engine {
namespace {

struct Registry {
    std::vector<TypeInfo*> types;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_multimap<const TypeInfo*, PatchSlot*> slots;
};

// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const TypeInfo* FieldType::Type() const {
    return cpp ? Types::Find(*cpp) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (auto* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain runs from derived to base, so it is read backwards: for C : B : A the result is
    // A's fields, then B's, then C's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

// Starts at the derived type, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (n == f.name) return &f;
    return nullptr;
}

// Overloads share a name, so several slots can match; slots of base types are not searched.
std::vector<PatchSlot*> TypeInfo::Slots(std::string_view method) const {
    std::vector<PatchSlot*> out;
    auto [b, e] = registry().slots.equal_range(this);
    for (auto it = b; it != e; ++it)
        if (method == it->second->method) out.push_back(it->second);
    return out;
}

namespace Types {

void Register(TypeInfo* type) {
    auto& r = registry();
    r.types.push_back(type);
    r.byCpp[std::type_index(*type->cpp)] = type;
    r.byName[type->luaName] = type;
}

void RegisterSlot(const TypeInfo* owner, PatchSlot* slot) {
    registry().slots.emplace(owner, slot);
}

std::span<TypeInfo* const> All() {
    // The span points into the vector, so a later Register can invalidate it.
    return registry().types;
}

const TypeInfo* Find(const std::type_info& cpp) {
    auto& m = registry().byCpp;
    auto it = m.find(std::type_index(cpp));
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* FindByName(std::string_view n) {
    auto& m = registry().byName;
    auto it = m.find(std::string(n));
    return it == m.end() ? nullptr : it->second;
}

}  // namespace Types

const TypeInfo* DynamicType(const RefCounted* object, const TypeInfo* fallback) {
    if (!object) return fallback;
    // The match is exact: an object of an unregistered subclass yields the fallback.
    const TypeInfo* t = Types::Find(typeid(*object));
    return t ? t : fallback;
}

}  // namespace Engine
