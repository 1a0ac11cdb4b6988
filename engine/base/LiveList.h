#pragma once
// A list held by an object, handed to scripts as a live view: reading, writing and resizing
// through it change the object's list, and the view keeps the object alive. An empty one is nil.
#include <vector>

#include "base/Ref.h"

namespace Engine {

template <class T>
struct LiveList {
    std::vector<T>* list = nullptr;
    Ref<RefCounted> owner;
};

}  // namespace Engine
