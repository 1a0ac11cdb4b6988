#pragma once
// The plain singleton base: one T per process, made with its parameterless constructor on the
// first use of Instance and never dropped. No lock: main thread only.
#include <type_traits>

#include "base/Ref.h"

namespace QVGame {

template <class T>
class XSingleton {
public:
    static T* Instance() {
        if (!_instance) {
            _instance = new T();
            // Scripts hold reference-counted singletons by handle; the base keeps one for good.
            if constexpr (std::is_base_of_v<Engine::RefCounted, T>) _instance->AddRef();
        }
        return _instance;
    }

protected:
    XSingleton() = default;

private:
    static inline T* _instance = nullptr;
};

}  // namespace QVGame
