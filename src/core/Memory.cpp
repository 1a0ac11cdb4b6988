/*
 * Requests destruction only for valid objects not already being destroyed.
 */
#include "core/Memory.h"

namespace QVGame {

void Memory::Destroy(Engine::Object* obj) {
    if (Engine::Object::IsValid(obj) && !obj->IsDestroying()) Engine::Object::Destroy(obj);
}

}  // namespace QVGame
