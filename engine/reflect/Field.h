/*
 * Builds one FieldType per C++ type, so that code knowing just a pointer and that description can
 * copy, resize and walk a field. FieldTypeOf caches what Describe works out, and Describe calls it
 * again for the elements of a vector. A type that fits no branch keeps the default kind, and a
 * list of such elements is not described as a list either.
 */
#pragma once
// Compile-time description of field storage: the generated tables call FieldTypeOf<T>() for
// every field, and the compiler decides what can be stored.
#include <string>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "reflect/Type.h"

namespace Engine {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
// Matches a vector with any allocator; Element gives Describe the type to recurse into.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

// Counted objects are left out because fields hold them through Ref; the rest must be creatable
// and copyable as plain values.
template <class T>
constexpr bool kIsRecordLike = std::is_class_v<T> && !std::is_base_of_v<RefCounted, T> &&
                               std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>;

template <class T>
const FieldType* FieldTypeOf();

namespace detail {

template <class T>
FieldType Describe() {
    FieldType f;
    // Stays unset for types that cannot be copied, where the assignment would not compile.
    if constexpr (std::is_copy_assignable_v<T>)
        f.assign = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    // The order of the branches matters. A bool is also integral, a byte vector is also a vector,
    // and strings, refs and vectors would pass as records, so the special cases come first.
    if constexpr (std::is_same_v<T, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        f.kind = FieldKind::Enum;
        f.size = sizeof(T);
        f.cpp = &typeid(T);
    } else if constexpr (std::is_integral_v<T>) {
        f.kind = std::is_signed_v<T> ? FieldKind::Int : FieldKind::UInt;
        f.size = sizeof(T);
    } else if constexpr (std::is_same_v<T, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        f.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        f.kind = FieldKind::Bytes;
    } else if constexpr (IsRef<T>::value) {
        using E = typename IsRef<T>::Element;
        f.kind = FieldKind::ObjectRef;
        f.cpp = &typeid(E);
        f.getRef = [](const void* p) -> RefCounted* { return static_cast<const T*>(p)->Raw(); };
        // Null clears the reference. An object of another class returns false and leaves the field
        // as it was.
        f.setRef = [](void* p, RefCounted* o) {
            auto* e = dynamic_cast<E*>(o);
            if (o && !e) return false;
            *static_cast<T*>(p) = Ref<E>(e);
            return true;
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        // vector<bool> has no addressable elements.
        if constexpr (std::is_default_constructible_v<E> && !std::is_same_v<E, bool>) {
            // Nested lists resolve here: a vector of vectors of int describes the inner vector
            // first, and that one describes int.
            f.element = FieldTypeOf<E>();
            if (f.element->Stored()) {
                f.kind = FieldKind::List;
                f.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
                f.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
                // The address holds until the vector reallocates, so it must be fetched again
                // after listResize.
                f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
            }
        }
    } else if constexpr (requires { typename T::IsCallbackType; }) {
        // callbacks and events hold code: neither stored nor copied by value
    } else if constexpr (kIsRecordLike<T>) {
        // A record gives its type but does not look into its members, so a struct holding a vector
        // of itself causes no endless recursion.
        f.kind = FieldKind::Record;
        f.cpp = &typeid(T);
    }
    return f;
}

}  // namespace detail

// The value of an integer or enumeration field of any size, and its saturating write.
int64_t ReadInteger(const FieldType* ft, const void* p);
void WriteInteger(const FieldType* ft, void* p, int64_t value);

template <class T>
const FieldType* FieldTypeOf() {
    // Made on the first call and kept until the program ends, so the pointer may be stored. Const
    // and volatile are stripped, so a const field is described like a plain one.
    static const FieldType f = detail::Describe<std::remove_cv_t<T>>();
    return &f;
}

}  // namespace Engine
