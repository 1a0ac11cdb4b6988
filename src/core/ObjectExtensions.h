#pragma once
#include "base/Ref.h"

namespace QVGame {

class ObjectExtensions {
public:
    // True for none and for an object that has been destroyed.
    static bool IsNull(Engine::RefCounted* obj);
};

}  // namespace QVGame
