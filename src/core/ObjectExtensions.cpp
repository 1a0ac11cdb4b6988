#include "core/ObjectExtensions.h"

namespace QVGame {

bool ObjectExtensions::IsNull(Engine::RefCounted* obj) {
    return !obj || !obj->IsAlive();
}

}  // namespace QVGame
