#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Ref.h"

namespace Engine {

struct TypeInfo;
class PatchSlot;

enum class TypeKind : uint8_t {
    Static,  // only static members: a table of functions
    Object,  // reference-counted, held by handle
    Value,   // copied whenever it crosses into Lua
    Record,  // a struct: a live view when held by an object, a copy when returned
    Enum,
};

enum class FieldKind : uint8_t {
    Bool,
    Int,   // any signed integer up to 64 bits
    UInt,  // any unsigned integer
    Float,
    Double,
    String,
    Bytes,
    Enum,
    Record,     // a struct; its type's kind tells a value from a record
    ObjectRef,  // Ref<T> or T* to a RefCounted
    List,       // std::vector<T>
    Other,      // known to the binding, not stored
};

// How a field's storage is read and written without knowing its C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Other;
    uint8_t size = 0;                     // bytes of a scalar
    const std::type_info* cpp = nullptr;  // for enum, value, record and object types
    const FieldType* element = nullptr;   // of a list
    void (*assign)(void* dst, const void* src) = nullptr;
    // lists
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // object references
    RefCounted* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, RefCounted*) = nullptr;  // false when the object has the wrong type

    bool Stored() const { return kind != FieldKind::Other; }
    const TypeInfo* Type() const;  // the registered type of cpp, or null
};

enum FieldFlags : uint32_t {
    kFieldPublic = 1,    // visible to Lua
    kFieldStored = 2,    // kept by templates and copies
    kFieldReadOnly = 4,  // const
};

struct FieldInfo {
    const char* name;
    const FieldType* type;
    void* (*address)(void* object);
    uint32_t flags;
    // Script accessors of public fields, filled in by the generated tables. `owner` is the
    // object that holds the storage (kept alive by views), or null.
    void* luaGet = nullptr;
    void* luaSet = nullptr;
};

struct EnumValue {
    const char* name;
    int64_t value;
};

struct TypeInfo {
    const char* name;     // "Node"
    const char* luaName;  // "Engine.Node", "XStringTools", "SDKManager.CloudType"
    TypeKind kind;
    const std::type_info* cpp;
    const TypeInfo* base;  // the exported base class, or null
    size_t size;
    RefCounted* (*create)();   // default construction of object types, or null
    void (*construct)(void*);  // in-place default construction of values and records
    void (*destruct)(void*);
    void (*copy)(void* dst, const void* src);  // copy-assignment of values and records
    std::span<const FieldInfo> fields;         // own fields only; see AllFields
    std::span<const EnumValue> enumValues;
    void* binding = nullptr;  // owned by the script layer

    bool IsA(const TypeInfo* other) const {
        for (auto* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
    // Fields of the bases first, then this type's.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<PatchSlot*> Slots(std::string_view method) const;
};

// The registry of every exported type; filled before main by the generated tables.
namespace Types {
void Register(TypeInfo* type);
void RegisterSlot(const TypeInfo* owner, PatchSlot* slot);
std::span<TypeInfo* const> All();
const TypeInfo* Find(const std::type_info& cpp);
const TypeInfo* FindByName(std::string_view luaName);
}  // namespace Types

template <class T>
const TypeInfo* TypeOf() {
    static const TypeInfo* cached = nullptr;
    if (!cached) cached = Types::Find(typeid(T));
    return cached;
}

// The most derived registered type of a live object; falls back to the given static type.
const TypeInfo* DynamicType(const RefCounted* object, const TypeInfo* fallback);

}  // namespace Engine
