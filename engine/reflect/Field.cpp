/*
 * Reads and writes integer fields through untyped pointers, with int64_t as the common type. The
 * field's kind picks signedness and its size the width, and both functions must choose alike for a
 * value to survive the round trip.
 */
#include "reflect/Field.h"

#include <cstring>
#include <limits>

namespace Engine {
namespace {

// Copying bytes avoids alignment and aliasing trouble with an untyped pointer.
template <class T>
T Load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Clamps to the range of T: 300 into an int8_t stores 127, and -1 into a uint8_t stores 0.
template <class T>
void Store(void* p, int64_t v) {
    T t;
    if constexpr (std::is_unsigned_v<T>) {
        // The sign is tested before the cast to uint64_t, which would turn -1 into a huge number
        // and store the maximum.
        t = v < 0                                                   ? T(0)
            : uint64_t(v) > uint64_t(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                    : T(v);
    } else {
        t = v < int64_t(std::numeric_limits<T>::lowest()) ? std::numeric_limits<T>::lowest()
            : v > int64_t(std::numeric_limits<T>::max())  ? std::numeric_limits<T>::max()
                                                          : T(v);
    }
    std::memcpy(p, &t, sizeof t);
}

}  // namespace

int64_t ReadInteger(const FieldType* ft, const void* p) {
    bool s = ft->kind != FieldKind::UInt;
    switch (ft->size) {
        case 1:
            return s ? Load<int8_t>(p) : Load<uint8_t>(p);
        case 2:
            return s ? Load<int16_t>(p) : Load<uint16_t>(p);
        case 4:
            return s ? Load<int32_t>(p) : Load<uint32_t>(p);
        // Eight-byte fields pass as plain 64 bits, so a UInt beyond the int64_t maximum reads as
        // negative and is written back unchanged.
        default:
            return Load<int64_t>(p);
    }
}

void WriteInteger(const FieldType* ft, void* p, int64_t v) {
    bool s = ft->kind != FieldKind::UInt;
    switch (ft->size) {
        case 1:
            return s ? Store<int8_t>(p, v) : Store<uint8_t>(p, v);
        case 2:
            return s ? Store<int16_t>(p, v) : Store<uint16_t>(p, v);
        case 4:
            return s ? Store<int32_t>(p, v) : Store<uint32_t>(p, v);
        default:
            return Store<int64_t>(p, v);
    }
}

}  // namespace Engine
