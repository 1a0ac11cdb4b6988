#pragma once
#include "base/Annotate.h"
#include "base/Ref.h"
#include "scene/Object.h"

namespace QVGame {

// Null-safe destruction of engine objects.
class Memory {
public:
    // Deferred destruction (the end of the frame for scene objects); none or an object already
    // destroyed or going is left alone.
    static void Destroy(Engine::Object* obj);

    // Destroy, then forget the caller's reference.
    template <class T>
    static void DestroyNull(T*& obj) {
        Destroy(obj);
        obj = nullptr;
    }
    template <class T>
    static void DestroyNull(Engine::Ref<T>& obj) {
        Destroy(obj.Get());
        obj = nullptr;
    }
};

}  // namespace QVGame
